// OpenGL ES 3.0 only, so that what draws here draws on phones. One include for every GL user of the engine.
#pragma once
#include <GLES3/gl3.h>

#include <string>

namespace engine {

// Logs the GL errors pending, naming where they were seen; true when there were none.
bool CheckGl(const char* where);

}  // namespace engine
