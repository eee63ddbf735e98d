// Decodes an OGG Vorbis file to interleaved 16-bit samples. Kept apart: stb_vorbis' macros leak into whatever
// it is included with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
    std::vector<int16_t> samples;
    int channels = 0;
    int rate = 0;
};

// False when the file is missing or not Vorbis.
bool DecodeOgg(const std::string& file, DecodedAudio& out);

}  // namespace engine
