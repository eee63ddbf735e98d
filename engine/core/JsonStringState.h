// Follows a JSON text one character at a time and tells the characters that stand outside strings, so that
// scans for brackets (depth limits, salvaging entries) never count a bracket written inside a string.
#pragma once

namespace engine {

class JsonStringState {
  public:
    // True when `c` stands outside every string; a quote that opens or closes a string counts as inside.
    bool Outside(char c) {
        if (inString_) {
            if (escaped_)
                escaped_ = false;
            else if (c == '\\')
                escaped_ = true;
            else if (c == '"')
                inString_ = false;
            return false;
        }
        if (c == '"') {
            inString_ = true;
            return false;
        }
        return true;
    }
    // Forget an open string: a scan that resyncs on a known structure restarts outside strings.
    void Reset() { inString_ = escaped_ = false; }

  private:
    bool inString_ = false;
    bool escaped_ = false;
};

}  // namespace engine
