// Keeps what a library prints on the standard error stream out of the terminal while it is in scope: the sound
// backends print a screen of their own lines when a machine has no sound card, where one line of ours is enough.
#pragma once

namespace engine {

class StderrSilencer {
public:
    StderrSilencer();   // standard error goes to the null device from here
    ~StderrSilencer();  // and back where it was
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
