// pagrex-render: draws and encodes the pages of one source PDF for the engine, in a process of
// its own under a sandbox, so that a hostile file can neither crash the program that flattens
// it nor reach the user's files. Started by the engine only (RendererProcess.h).
#include "RenderServer.h"

int main()
{
    return pagrex::RenderServer::run();
}
