// File writers of the hard-copy drivers (being written).
#include "kit/Canvas.h"

namespace kit {
std::unique_ptr<Canvas> makeDxfCanvas(const std::string&, double, double) { return nullptr; }
std::unique_ptr<Canvas> makeCgmCanvas(const std::string&, double, double) { return nullptr; }
std::unique_ptr<Canvas> makeWmfCanvas(const std::string&, double, double) { return nullptr; }
}  // namespace kit
