/*
 * Builds the shared table of source files the engine must refuse. Each entry pairs a label, a
 * function that creates that input at a given path, and the error case the engine must report for
 * it. The table is built once, on the first call, and every caller gets the same vector.
 */
#include "RefusedInputs.h"

#include "FixturePDF.h"
#include "TestFolder.h"

#include <sys/stat.h>

namespace {

using Error = pagrex::PDFProcessingError;

// Writes the pages encrypted with the given user password.
auto encrypted(std::vector<fixture::Page> pages, std::string userPassword)
{
    // Captures the pages and password by copy, so the writer can be called after this function
    // returns. The owner password is always set; an empty user password still gives an encrypted
    // file that opens without one.
    return [=](const std::filesystem::path &path) {
        fixture::writeEncryptedDocument(path, pages, userPassword, "owner-secret");
    };
}

// Two 612 by 792 point (US Letter) pages, shared by the encrypted entries.
const std::vector<fixture::Page> twoPages = fixture::filledPages({{612, 792}, {612, 792}});

} // namespace

const std::vector<RefusedInput> &refusedInputs()
{
    // The FIFO, symlink and directory writers fail if the path already exists, so each writer
    // needs a path not yet taken.
    static const std::vector<RefusedInput> inputs = {
        {"not a PDF", [](const auto &path) { writeFile(path, "Quarterly figures, plain text.\n"); },
         Error::unreadableInput},
        {"empty file", [](const auto &path) { writeFile(path, ""); }, Error::unreadableInput},
        {"zero pages", [](const auto &path) { fixture::writeDocument(path, {}); }, Error::emptyDocument},
        {"owner password only", encrypted(twoPages, ""), Error::encryptedInput},
        {"user password", encrypted(twoPages, "user-secret"), Error::encryptedInput},
        {"encrypted and without pages", encrypted({}, ""), Error::encryptedInput},
        // Only regular files are read: these would block the open or feed the parser forever.
        {"a FIFO", [](const auto &path) { ::mkfifo(path.c_str(), 0600); }, Error::unreadableInput},
        {"an endless device", [](const auto &path) { std::filesystem::create_symlink("/dev/zero", path); },
         Error::unreadableInput},
        {"a folder", [](const auto &path) { std::filesystem::create_directory(path); }, Error::unreadableInput},
    };
    return inputs;
}
