// Wraps a PNG file in a one-picture Windows icon file (.ico), the form Windows has read since Vista;
// the program's icon resource is made from it.
#pragma once

#include <filesystem>

namespace assetgen {

void writeIcoFromPng(const std::filesystem::path& ico, const std::filesystem::path& png, int size);

}  // namespace assetgen
