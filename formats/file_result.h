#pragma once
// The outcome of a file operation: its value, or why it failed in words that
// can be shown to the operator as they stand ("Cannot open /log/june.rlg: No
// such file or directory"). Every function of the formats layer that touches
// a file reports through this one type.

#include <optional>
#include <string>
#include <utility>

namespace zentrel::formats {

// Why an operation failed. Any FileResult can be made from it, so a failure
// passes up through functions whose values differ.
struct FileError {
    std::string message;
};

template <class T>
class [[nodiscard]] FileResult {
public:
    FileResult(T value) : value_(std::move(value)) {}
    FileResult(FileError error) : error_(std::move(error.message)) {}

    explicit operator bool() const { return value_.has_value(); }

    // The value of a success; asking a failure for it throws
    // std::bad_optional_access.
    T& value() & { return value_.value(); }
    const T& value() const& { return value_.value(); }
    T&& value() && { return std::move(value_).value(); }
    T value_or(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

    // Empty on success.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] FileResult<void> {
public:
    FileResult() = default;
    FileResult(FileError error) : error_(std::move(error.message)), failed_(true) {}

    explicit operator bool() const { return !failed_; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

// An operation that gives nothing back but success or the reason it failed.
using FileStatus = FileResult<void>;

} // namespace zentrel::formats
