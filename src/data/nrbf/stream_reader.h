// Reads one MS-NRBF stream into an ObjectGraph. The reader knows the records a
// writer may use for a graph of plain class objects: the header, binary
// libraries, the four class records with and without member types, class
// records by id, member references, typed primitives, null records, object
// strings and the message end. Anything else, and any malformed or truncated
// byte, ends the read with an error message; the reader never throws, and its
// memory and recursion stay bounded by the input and fixed caps.
#pragma once

#include <cstdint>
#include <span>

#include "data/nrbf/object_graph.h"
#include "engine/result.h"

namespace lapswap::nrbf {

Result<ObjectGraph> ReadStream(std::span<const std::uint8_t> bytes);

}  // namespace lapswap::nrbf
