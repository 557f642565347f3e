#include "logger/maps/border_data.h"

#include <netcdf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace zentrel::maps {

namespace {

// A packed value of 65535 (the variable's fill value) ends one outline and
// starts the next.
constexpr unsigned short OutlineBreak = 65535;

struct NcFile {
    int id = -1;
    ~NcFile()
    {
        if (id >= 0)
            nc_close(id);
    }
};

struct Axis {
    std::vector<unsigned short> packed;
    double min = 0, scale = 1;
};

bool readAxis(int file, const std::string& name, Axis& axis)
{
    int var = -1;
    if (nc_inq_varid(file, name.c_str(), &var) != NC_NOERR)
        return false;
    int dims = 0;
    if (nc_inq_varndims(file, var, &dims) != NC_NOERR || dims != 1)
        return false;
    int dim = -1;
    std::size_t length = 0;
    if (nc_inq_vardimid(file, var, &dim) != NC_NOERR || nc_inq_dimlen(file, dim, &length) != NC_NOERR)
        return false;
    if (nc_get_att_double(file, var, "min", &axis.min) != NC_NOERR ||
        nc_get_att_double(file, var, "scale", &axis.scale) != NC_NOERR || !(axis.scale > 0))
        return false;
    axis.packed.resize(length);
    return length == 0 || nc_get_var_ushort(file, var, axis.packed.data()) == NC_NOERR;
}

void addOutlines(int file, const std::string& code, BorderLine::Kind kind, double minimumDegrees, BorderData& data)
{
    Axis lon, lat;
    if (!readAxis(file, code + "_lon", lon) || !readAxis(file, code + "_lat", lat) ||
        lon.packed.size() != lat.packed.size())
        return;
    BorderLine line{kind, code, {}};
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
        if (longitude >= 180)
            longitude -= 360;
        if (!line.points.empty()) {
            const auto& [lastLon, lastLat] = line.points.back();
            const bool last = i + 1 == lon.packed.size() || lon.packed[i + 1] == OutlineBreak;
            if (!last && std::abs(longitude - lastLon) < minimumDegrees && std::abs(latitude - lastLat) < minimumDegrees)
                continue;
        }
        line.points.emplace_back(longitude, latitude);
    }
    finish();
}

} // namespace

std::filesystem::path borderFile()
{
    if (const char* chosen = std::getenv("ZENTREL_BORDER_DATA"); chosen && *chosen)
        return chosen;
    return DefaultBorderFile;
}

BorderData readBorders(const std::filesystem::path& file, double minimumDegrees)
{
    BorderData data;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        data.problem = "No map borders: " + file.string() + " is missing (Debian package gmt-dcw)";
        return data;
    }
    NcFile nc;
    if (const int status = nc_open(file.c_str(), NC_NOWRITE, &nc.id); status != NC_NOERR) {
        nc.id = -1;
        data.problem = "No map borders: " + file.string() + ": " + nc_strerror(status);
        return data;
    }
    for (const char* country : {"US", "CA", "MX"})
        addOutlines(nc.id, country, BorderLine::Kind::Country, minimumDegrees, data);
    int variables = 0;
    nc_inq_nvars(nc.id, &variables);
    for (int var = 0; var < variables; ++var) {
        char name[NC_MAX_NAME + 1] = {};
        if (nc_inq_varname(nc.id, var, name) != NC_NOERR)
            continue;
        // A state's outline: the country's two letters, the state's two, "_lon".
        if (std::strlen(name) == 8 && std::strcmp(name + 4, "_lon") == 0 &&
            (std::strncmp(name, "US", 2) == 0 || std::strncmp(name, "CA", 2) == 0))
            addOutlines(nc.id, std::string(name, 4), BorderLine::Kind::State, minimumDegrees, data);
    }
    if (data.lines.empty())
        data.problem = "No map borders in " + file.string();
    return data;
}

} // namespace zentrel::maps
