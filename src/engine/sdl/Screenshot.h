#pragma once
#include <filesystem>
#include <string>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

class Node;

// Draws the scene in software at the design resolution into a new RGBA surface the caller
// frees; null with a reason on failure.
SDL_Surface* RenderToSurface(Node& root, Color clear, std::string& error);

// Writes a surface as a PNG (through a temporary file, so a reader never sees half an image).
// False with a reason on failure.
bool SavePng(SDL_Surface* canvas, const std::filesystem::path& file, std::string& error);

// Both of the above.
bool SaveScreenshot(Node& root, Color clear, const std::filesystem::path& file, std::string& error);

}  // namespace engine
