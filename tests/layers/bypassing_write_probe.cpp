// Not built: the seam check must refuse this file, which writes a log the
// way the power-cut test cannot see.
#include <fstream>

void saveBehindTheSeamsBack() { std::ofstream("june.rlg", std::ios::app) << "K1ABC\r\n"; }
