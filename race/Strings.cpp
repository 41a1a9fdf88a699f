#include "race/Strings.h"
// Every constant lives in the header; this file keeps the table a translation unit of its own.
