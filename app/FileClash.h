#pragma once
#include <string>

#include "app/CommandLine.h"

namespace app {

// One line when two of the files a run reads and writes are the same file (the same name, or
// the same file reached by two names), where at least one is written: an output named like an
// input would destroy it, two outputs one another. Empty when none clash. Devices and pipes
// (/dev/null, "-") are streams, which any number of options may share.
std::string clashingFiles(const Options& options);

}  // namespace app
