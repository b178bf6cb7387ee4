#pragma once
// Reading an Ogg file's bytes for the clip and the stream decoders: a regular file of bounded size,
// with the reason in words when it cannot be had.

#include <filesystem>
#include <string>

namespace engine::OggFile {

bool ReadBytes(const std::filesystem::path& file, std::string& bytes, std::string& reason);
inline const unsigned char* Data(const std::string& bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

}  // namespace engine::OggFile
