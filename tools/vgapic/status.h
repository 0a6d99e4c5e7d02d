// The tool's exit statuses.
#pragma once

namespace vgapic {

enum Status {
  kOk = 0,
  kUsage = 2,       // the command line is wrong
  kCannotOpen = 3,  // an input file is missing or unreadable
  kBadFile = 4,     // an input is not of its kind, is damaged, or does not fit the output
  kNoMemory = 5,
  kCannotWrite = 6,
  kNoWindow = 7  // there is no display to show the picture on
};

}  // namespace vgapic
