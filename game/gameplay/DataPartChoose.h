// The current part as the gameplay controller holds it: its index, and the part's own map of uncoloured
// marble ids by colour key (shared with the part, not copied).
#pragma once
#include <map>
#include <memory>
#include <vector>

namespace game {

// Colour key -> ids of the part's marbles of that key that were uncoloured when the part was set up.
using MarbleValueMap = std::map<int, std::vector<int>>;

class DataPartChoose {
  public:
    DataPartChoose(int index, std::shared_ptr<MarbleValueMap> marbleValues)
        : IndexPartChoose(index), MarbleValues(std::move(marbleValues)) {}

    int IndexPartChoose = 0;
    std::shared_ptr<MarbleValueMap> MarbleValues;
};

}  // namespace game
