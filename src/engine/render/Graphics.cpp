/*
 * Keeps two shared pointers that start null; a setter replaces the pointer and leaves the previous
 * object alone.
 */
#include "engine/render/Graphics.h"

namespace dr {
namespace {
RenderDevice* gDevice = nullptr;
TextRasterizer* gText = nullptr;
}  // namespace

RenderDevice* Graphics::Device() { return gDevice; }
void Graphics::SetDevice(RenderDevice* device) { gDevice = device; }
TextRasterizer* Graphics::Text() { return gText; }
void Graphics::SetText(TextRasterizer* text) { gText = text; }

}  // namespace dr
