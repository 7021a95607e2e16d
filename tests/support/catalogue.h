// Every image and sound file the game loads, each once, as the game names them ('\' separators),
// in loading order.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& catalogueFiles();
