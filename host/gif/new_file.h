// Files the hosts create (F12's pictures, F11's recordings) never take the place of anything:
// each is written whole under a temporary name beside it, then given its name only if no entry
// has it, a link (even a dangling one) included.
#pragma once

#include <string>

namespace host {

// Creates a temporary file in the folder of `name` (O_CREAT | O_EXCL | O_NOFOLLOW); gives its
// descriptor and name, or -1 with errno set.
int open_temporary(const std::string &name, std::string &temp);
// Gives the complete file `temp` the name `name` unless an entry has it; false with errno set
// (EEXIST: the name is taken), `temp` left as it was.
bool publish(const std::string &temp, const std::string &name);
// Whether any entry has the name: a file, a folder, a link whatever it points to.
bool taken(const std::string &name);

}  // namespace host
