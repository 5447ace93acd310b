#include "engine/ModelError.h"

namespace korveld {

bool LMODELERR = false;

}  // namespace korveld
