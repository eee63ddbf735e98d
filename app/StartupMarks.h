// How long a run takes from main to each step of its start and to its first drawn frame, printed on stderr
// ("startup-mark STEP MILLISECONDS") when MOSAIC_STARTUP_MARKS is set. StartupBench reads them.
#pragma once

namespace app {

class StartupMarks {
  public:
    static void Begin();  // first thing in main: the clock starts
    static bool Enabled();
    static void Mark(const char* step);  // nothing unless enabled
};

}  // namespace app
