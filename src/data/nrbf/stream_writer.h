// Writes an object graph as one MS-NRBF stream: the header naming the root,
// one binary library that all classes belong to, a class record with member
// types for the root and then for each object it refers to (in the order the
// members name them), and the message end.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/nrbf/member_write_list.h"

namespace lapswap::nrbf {

/// Ids as a .NET writer numbers them: the root 1, the library 2, then the
/// referenced objects 3, 4, ... in order of first mention.
std::vector<std::uint8_t> WriteStream(Serializable& root, std::string_view libraryName);

}  // namespace lapswap::nrbf
