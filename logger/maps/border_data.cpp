/*
 * Reads country and state outlines from a netCDF file into longitude and latitude points, and
 * converts such outlines to and from plain text. readBorders loads the netCDF library when first
 * needed, opens the file and has addOutlines decode each pair of lon and lat variables, thinning
 * the points on the way. The text side keeps one outline to a line, and its reader checks each
 * line and counts those it refuses. When readBorders gets no outlines, the reason is left in the
 * result's problem text.
 */
#include "logger/maps/border_data.h"

#include "platform/freed_memory.h"
#include "platform/shared_library.h"

#include <netcdf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>

namespace zentrel::maps {

namespace {

// The netCDF reader is opened when borders are first read, not at the
// program's start: with HDF5, curl and the rest behind it, it would add
// twenty libraries to every start. The functions are taken by name with the
// types of the header we compile against.
struct NetcdfFunctions {
    decltype(&::nc_open) open = nullptr;
    decltype(&::nc_close) close = nullptr;
    decltype(&::nc_strerror) strerror = nullptr;
    decltype(&::nc_inq_varid) inqVarid = nullptr;
    decltype(&::nc_inq_varndims) inqVarndims = nullptr;
    decltype(&::nc_inq_vardimid) inqVardimid = nullptr;
    decltype(&::nc_inq_dimlen) inqDimlen = nullptr;
    decltype(&::nc_inq_nvars) inqNvars = nullptr;
    decltype(&::nc_inq_varname) inqVarname = nullptr;
    decltype(&::nc_get_att_double) getAttDouble = nullptr;
    decltype(&::nc_get_var_ushort) getVarUshort = nullptr;
    // HDF5's, beneath the reader: empties the free lists in which HDF5 keeps
    // what it has freed (some 50 MB after the borders are read). A reader
    // without HDF5 has none.
    int (*hdf5GarbageCollect)() = nullptr;
    std::string missing; // why the reader cannot be used; empty when it can
};

// The table is filled once, on the first call. Test missing before calling through the pointers,
// as readBorders does before it opens a file.
const NetcdfFunctions& netcdf()
{
    static const NetcdfFunctions functions = [] {
        NetcdfFunctions f;
        // Static, so the library object is not destroyed when the lambda returns while the
        // pointers taken from it are still in use.
        static platform::SharedLibrary library(ZENTREL_NETCDF_SONAME);
        library.take("nc_open", f.open);
        library.take("nc_close", f.close);
        library.take("nc_strerror", f.strerror);
        library.take("nc_inq_varid", f.inqVarid);
        library.take("nc_inq_varndims", f.inqVarndims);
        library.take("nc_inq_vardimid", f.inqVardimid);
        library.take("nc_inq_dimlen", f.inqDimlen);
        library.take("nc_inq_nvars", f.inqNvars);
        library.take("nc_inq_varname", f.inqVarname);
        library.take("nc_get_att_double", f.getAttDouble);
        library.take("nc_get_var_ushort", f.getVarUshort);
        library.take("H5garbage_collect", f.hdf5GarbageCollect, true);
        f.missing = library.error();
        return f;
    }();
    return functions;
}

// A packed value of 65535 (the variable's fill value) ends one outline and
// starts the next.
constexpr unsigned short OutlineBreak = 65535;

// Closes the file on every way out of readBorders. An id of -1 means nothing is open, so the
// destructor does nothing after an explicit close.
struct NcFile {
    int id = -1;
    ~NcFile() { close(); }
    void close()
    {
        if (id >= 0)
            netcdf().close(id);
        id = -1;
    }
};

// Degrees are min + packed / scale: with min -180 and scale 100, a packed 5500 is -125.
struct Axis {
    std::vector<unsigned short> packed;
    double min = 0, scale = 1;
};

bool readAxis(int file, const std::string& name, Axis& axis)
{
    int var = -1;
    if (netcdf().inqVarid(file, name.c_str(), &var) != NC_NOERR)
        return false;
    int dims = 0;
    if (netcdf().inqVarndims(file, var, &dims) != NC_NOERR || dims != 1)
        return false;
    int dim = -1;
    std::size_t length = 0;
    if (netcdf().inqVardimid(file, var, &dim) != NC_NOERR || netcdf().inqDimlen(file, dim, &length) != NC_NOERR)
        return false;
    // Decoding divides by scale, so it must be above zero; written as !(scale > 0), the test turns
    // away NaN as well.
    if (netcdf().getAttDouble(file, var, "min", &axis.min) != NC_NOERR ||
        netcdf().getAttDouble(file, var, "scale", &axis.scale) != NC_NOERR || !(axis.scale > 0))
        return false;
    axis.packed.resize(length);
    return length == 0 || netcdf().getVarUshort(file, var, axis.packed.data()) == NC_NOERR;
}

// Point i is built from entry i of both axes, so they must be equally long. If either is
// unreadable or the lengths differ, nothing is added and no message is set.
void addOutlines(int file, const std::string& code, BorderLine::Kind kind, double minimumDegrees, BorderData& data)
{
    Axis lon, lat;
    if (!readAxis(file, code + "_lon", lon) || !readAxis(file, code + "_lat", lat) ||
        lon.packed.size() != lat.packed.size())
        return;
    BorderLine line{kind, code, {}};
    // A single point draws no line, so it is dropped; this also makes breaks in a row harmless.
    // The line is copied out and then reused with the same kind and code.
    const auto finish = [&] {
        if (line.points.size() > 1)
            data.lines.push_back(line);
        line.points.clear();
    };
    for (std::size_t i = 0; i < lon.packed.size(); ++i) {
        if (lon.packed[i] == OutlineBreak || lat.packed[i] == OutlineBreak) {
            finish();
            continue;
        }
        double longitude = lon.min + lon.packed[i] / lon.scale;
        const double latitude = lat.min + lat.packed[i] / lat.scale;
        // Brings eastern-counted values into the signed form: 190 becomes -170, and 180 itself
        // becomes -180.
        if (longitude >= 180)
            longitude -= 360;
        if (!line.points.empty()) {
            const double lastLon = line.points.back().first;
            const double lastLat = line.points.back().second;
            // The last point of an outline is kept however close it is, so a closed outline still
            // closes. The size test comes first, which keeps the look ahead inside the array.
            const bool last = i + 1 == lon.packed.size() || lon.packed[i + 1] == OutlineBreak;
            // The distance is taken from the last point kept, so small steps add up: with a
            // minimum of 0.1 and equal latitudes, longitudes 10.00, 10.06, 10.12 keep the first
            // and third. A minimum of 0 drops nothing.
            if (!last && std::abs(longitude - lastLon) < minimumDegrees && std::abs(latitude - lastLat) < minimumDegrees)
                continue;
        }
        line.points.emplace_back(static_cast<float>(longitude), static_cast<float>(latitude));
    }
    // The data may end without a break, so the last outline is stored here.
    finish();
}

} // namespace

std::filesystem::path borderFile()
{
    // A variable that is set but empty counts as not set.
    if (const char* chosen = std::getenv("ZENTREL_BORDER_DATA"); chosen && *chosen)
        return chosen;
    return DefaultBorderFile;
}

BorderData readBorders(const std::filesystem::path& file, double minimumDegrees)
{
    BorderData data;
    std::error_code ec;
    // The file is looked for before the library, so a missing file does not cause the netCDF
    // reader to be loaded.
    if (!std::filesystem::is_regular_file(file, ec)) {
        data.problem = "No map borders: " + file.string() + " is missing (Debian package gmt-dcw)";
        return data;
    }
    if (!netcdf().missing.empty()) {
        data.problem = "No map borders: " + netcdf().missing;
        return data;
    }
    NcFile nc;
    if (const int status = netcdf().open(file.c_str(), NC_NOWRITE, &nc.id); status != NC_NOERR) {
        // Whatever a failed open left in id must not be closed by the destructor.
        nc.id = -1;
        data.problem = "No map borders: " + file.string() + ": " + netcdf().strerror(status);
        return data;
    }
    for (const char* country : {"US", "CA", "MX"})
        addOutlines(nc.id, country, BorderLine::Kind::Country, minimumDegrees, data);
    int variables = 0;
    netcdf().inqNvars(nc.id, &variables);
    for (int var = 0; var < variables; ++var) {
        char name[NC_MAX_NAME + 1] = {};
        if (netcdf().inqVarname(nc.id, var, name) != NC_NOERR)
            continue;
        // A state's outline: the country's two letters, the state's two, "_lon".
        if (std::strlen(name) == 8 && std::strcmp(name + 4, "_lon") == 0 &&
            (std::strncmp(name, "US", 2) == 0 || std::strncmp(name, "CA", 2) == 0))
            addOutlines(nc.id, std::string(name, 4), BorderLine::Kind::State, minimumDegrees, data);
    }
    // Closed here and not left to the destructor, which would run only after the memory has been
    // handed back and so free the file's own memory too late.
    nc.close();
    // Reading leaves HDF5's free lists full and the allocator holding tens
    // of megabytes more: both handed back, the map keeps its outlines only.
    if (netcdf().hdf5GarbageCollect)
        netcdf().hdf5GarbageCollect();
    platform::releaseFreedMemory();
    if (data.lines.empty())
        data.problem = "No map borders in " + file.string();
    return data;
}

// Writes C or S, the code, then one " longitude,latitude" for each point, as in "S USCO
// -109.050,41.000 -102.050,41.000". Three decimals keep steps of about 111 m in latitude.
void writeBordersText(std::ostream& out, const BorderData& data)
{
    char number[48];
    for (const BorderLine& line : data.lines) {
        out << (line.kind == BorderLine::Kind::Country ? 'C' : 'S') << ' ' << line.code;
        for (const auto& [longitude, latitude] : line.points) {
            const int n = std::snprintf(number, sizeof number, " %.3f,%.3f", longitude, latitude);
            out.write(number, n);
        }
        out << '\n';
    }
}

namespace {

// Moves text past the number only on success. from_chars also accepts "inf" and "nan", which the
// finite test refuses.
bool readNumber(std::string_view& text, float& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// On failure line may be partly filled, so the caller must discard it.
bool readLine(std::string_view text, BorderLine& line)
{
    if (text.size() < 3 || (text[0] != 'C' && text[0] != 'S') || text[1] != ' ')
        return false;
    line.kind = text[0] == 'C' ? BorderLine::Kind::Country : BorderLine::Kind::State;
    text.remove_prefix(2);
    const std::size_t codeEnd = text.find(' ');
    line.code = std::string(text.substr(0, codeEnd));
    if (line.code.empty() || codeEnd == std::string_view::npos)
        return false;
    // Leaves the space before the first point in place, so each point in the loop starts the same
    // way. Anything stuck to a number, as in "41.000x", then fails the space test on the next
    // round.
    text.remove_prefix(codeEnd);
    line.points.clear();
    line.points.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')));
    while (!text.empty()) {
        float longitude = 0, latitude = 0;
        if (text[0] != ' ')
            return false;
        text.remove_prefix(1);
        if (!readNumber(text, longitude) || text.empty() || text[0] != ',')
            return false;
        text.remove_prefix(1);
        if (!readNumber(text, latitude) || std::abs(longitude) > 180 || std::abs(latitude) > 90)
            return false;
        line.points.emplace_back(longitude, latitude);
    }
    // The same rule as in addOutlines: an outline needs two points.
    return line.points.size() > 1;
}

} // namespace

// Adds to the outlines already in data. A bad line costs only itself and is counted in the result;
// empty lines are passed over uncounted.
int appendBordersText(std::string_view text, BorderData& data)
{
    int unread = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view one = text.substr(0, end);
        // Steps over the newline too: "ab\ncd" loses three characters and leaves "cd", which has
        // no newline and is then taken whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (one.empty())
            continue;
        BorderLine line;
        if (readLine(one, line))
            data.lines.push_back(std::move(line));
        else
            ++unread;
    }
    return unread;
}

} // namespace zentrel::maps
