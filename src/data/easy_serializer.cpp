/*
 * Turns a GamePrefs graph into stream bytes and back. Reading goes in stages, each of which can
 * end in an error: file to bytes, bytes to an object graph, a check that the binder knows the
 * class names, and last the building of the records from the root object.
 */
#include "data/easy_serializer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/nrbf/stream_reader.h"
#include "data/nrbf/stream_writer.h"
#include "data/version_deserialization_binder.h"

namespace lapswap {
namespace {

using PrefsResult = Result<std::unique_ptr<GamePrefs>>;

bool Binds(const std::string& libraryName, const std::string& className) {
  return VersionDeserializationBinder::ResolveClass(libraryName, className).has_value();
}

}  // namespace

std::vector<std::uint8_t> EasySerializer::SerializeObject(GamePrefs& serializableObject) {
  return nrbf::WriteStream(serializableObject, kLibraryName);
}

PrefsResult EasySerializer::DeserializeObject(std::span<const std::uint8_t> bytes) {
  auto read = nrbf::ReadStream(bytes);
  if (!read.Ok()) return Error{read.ErrorMessage()};
  const nrbf::ObjectGraph& graph = read.Value();
  for (const auto& [id, object] : graph.classes) {
    if (!Binds(object.libraryName, object.className)) return Error{"unknown class \"" + object.className + "\""};
  }
  // A class named only as a member's type may have no object in the stream, so the loop above
  // would not meet it.
  for (const auto& named : graph.memberTypeClasses) {
    if (!Binds(named.libraryName, named.className)) return Error{"unknown class \"" + named.className + "\""};
  }
  const nrbf::ClassObject* root = graph.Root();
  if (root == nullptr || root->className != GamePrefs::kClassName) return Error{"root object is not a GamePrefs"};
  // A record that stops part-way still comes back as a success here; GamePrefs::Valid() is what
  // tells the two apart.
  return std::make_unique<GamePrefs>(nrbf::MemberReadList(graph, *root));
}

PrefsResult EasySerializer::DeserializeObjectFromFile(const std::string& filePath) {
  std::error_code ec;
  if (!std::filesystem::exists(filePath, ec)) return std::unique_ptr<GamePrefs>();
  std::uintmax_t size = std::filesystem::file_size(filePath, ec);
  if (ec) return Error{"cannot size file: " + ec.message()};
  if (size > kMaxFileBytes) return Error{"file is too large for a save file"};
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    if (errno == ENOENT) return std::unique_ptr<GamePrefs>();
    return Error{std::string("cannot open file: ") + std::strerror(errno)};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after it was sized yields fewer bytes than asked for and is refused here,
  // before parsing.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return Error{"cannot read whole file"};
  return DeserializeObject(bytes);
}

}  // namespace lapswap
