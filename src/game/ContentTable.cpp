// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ContentTable.h"

#include <cstdio>
#include <cstdlib>

namespace quorvane::ContentTable {

// Prints the message to stderr and aborts; the precision bounds the read, as a string_view need
// not be null-terminated.
void stop(std::string_view message)
{
    std::fprintf(stderr, "Fatal error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace quorvane::ContentTable
