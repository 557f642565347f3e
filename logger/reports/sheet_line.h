#pragma once
// The sheets' line layout is shared with the companion programs' printouts.

#include "formats/sheet_line.h"

namespace zentrel::reports {
using formats::SheetLine;
}
