#include "formats/delimited.h"

#include <gtest/gtest.h>

#include "formats/grid_text.h"

using namespace zentrel::formats;

namespace {

struct DelimitedCase {
    const char* text;
    std::vector<std::string> values;
};

TEST(Delimited, ReadsQuotedAndUnquotedValues)
{
    const std::vector<DelimitedCase> cases{
        {"\"K1ABC\"\r\n\"Name\"\r\n", {"K1ABC", "Name"}},
        {"\"City, ST Zip\"\r\n", {"City, ST Zip"}},
        {"\"a\",\"b\",\"c\"\r\n\"d\"", {"a", "b", "c", "d"}},
        {"\"\"\r\n\"\"\r\n\"x\"\r\n", {"", "", "x"}},
        {"  plain value  ,\t12 \n7", {"plain value", "12", "7"}},
        {"\"  kept  \"", {"  kept  "}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,\r\nb", {"a", "b"}},
        {"\r\n\r\n  \r\n\"a\"\r\n\r\n\t\n\"b\"\r\n\r\n", {"a", "b"}},
        {"\"open to the end\r\n\"next\"", {"open to the end", "next"}},
        {"  \"x\"junk , y", {"x", "y"}},
        {"a\"b,c", {"a\"b", "c"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDelimited(c.text), c.values) << testing::PrintToString(std::string(c.text));
}

TEST(Delimited, WrittenValuesReadBackUnchanged)
{
    const std::vector<std::string> values{"K1ABC-R", "", "City, ST Zip", "  padded  ", "A:\\"};
    EXPECT_EQ(writeDelimitedLine(values), "\"K1ABC-R\",\"\",\"City, ST Zip\",\"  padded  \",\"A:\\\"");
    EXPECT_EQ(readDelimited(writeDelimitedLine(values)), values);
}

TEST(Delimited, QuoteFieldKeepsTheValueOnOneField)
{
    EXPECT_EQ(quoteField("say \"hi\""), "\"say hi\"");
    EXPECT_EQ(quoteField("two\r\nlines"), "\"two  lines\"");
    EXPECT_EQ(readDelimited(quoteField("two\r\nlines") + "\r\n\"next\""),
              (std::vector<std::string>{"two  lines", "next"}));
}

TEST(GridText, NormalisesByLength)
{
    const std::vector<std::pair<const char*, const char*>> cases{
        {"fn20JK", "FN20jk"}, {"FN20jk", "FN20jk"}, {"fn20", "FN20"}, {"fn", "FN"},
        {"fn20j", "FN20J"},   {"fn20jk12", "FN20JK12"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(normaliseGrid(in), out) << in;
}

} // namespace
