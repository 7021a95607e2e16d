// Every image and sound file the game loads, as the game names them ('\' separators).
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& catalogueFiles();
