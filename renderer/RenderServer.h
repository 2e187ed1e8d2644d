#pragma once

// The renderer's one task: it reads the engine's request from its socket, locks itself down
// (Sandbox.h), opens the source from the descriptors it was given, and answers as
// RendererProtocol.h says. Returns the process's exit status.
namespace pagrex::RenderServer {

int run();

} // namespace pagrex::RenderServer
