// stb_vorbis allocates with malloc; the samples are copied out and the buffer freed here.
#include "engine/audio/OggDecoder.h"

#include <cstdlib>

#include <stb/stb_vorbis.h>

namespace engine {

bool DecodeOgg(const std::string& file, DecodedAudio& out) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm || channels <= 0) {
        std::free(pcm);
        return false;
    }
    out.samples.assign(pcm, pcm + std::size_t(frames) * std::size_t(channels));
    out.channels = channels;
    out.rate = rate;
    std::free(pcm);
    return true;
}

}  // namespace engine
