#pragma once

#include <string>
#include <vector>

// The data of the languages the renderer reads words in, received from the engine as open
// descriptors and read into memory before the sandbox is entered: Tesseract then loads it from
// here (readLanguageFile) and opens no file.
namespace pagrex::LanguageData {

// Receives a render run's recognise messages on the socket (RendererProtocol.h) and reads each
// language's data, once per process. The languages, in the engine's order; none when the
// engine asked for no recognition. False when the messages or the data are not as the engine
// sends them (then the renderer must not go on).
bool receive(int socket, std::vector<std::string> &languages);

// Tesseract's file reader over the received data: fills data with the bytes of the language a
// path ends in ("…/eng.traineddata"), false for any other path.
bool readLanguageFile(const char *path, std::vector<char> *data);

} // namespace pagrex::LanguageData
