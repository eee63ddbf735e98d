// The decoders of outside input, each as one function that takes any bytes: the fuzzers call them with
// mutated inputs, and the ordinary test binary calls them with the seeds and with every input a fuzzer once
// found a fault in. A function returns normally for every input; a fault is a crash or a sanitizer report.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

void FuzzRecord(const std::uint8_t* data, std::size_t size);    // the progress record as stored
void FuzzTemplate(const std::uint8_t* data, std::size_t size);  // a model template, prepared or not
void FuzzVox(const std::uint8_t* data, std::size_t size);       // a MagicaVoxel file
void FuzzScript(const std::uint8_t* data, std::size_t size);    // an automation script
void FuzzStore(const std::uint8_t* data, std::size_t size);     // a save file given to the store to open

using Target = void (*)(const std::uint8_t*, std::size_t);
// The target of a name ("record", "template", "vox", "script", "store"), or null.
Target TargetNamed(std::string_view name);

}  // namespace fuzz
