#include "RefusedInputs.h"

#include "FixturePdf.h"
#include "PdfTools.h"
#include "TestFolder.h"

namespace {

using Error = pagrex::PDFProcessingError;

// Encrypts a plain fixture written next to the target, which is left behind as a ".plain" file.
auto encrypted(void (*writePlain)(const std::filesystem::path &), std::string userPassword)
{
    return [=](const std::filesystem::path &path) {
        const std::filesystem::path plain = path.string() + ".plain";
        writePlain(plain);
        pdftools::encrypt(plain, path, userPassword, "owner-secret");
    };
}

void writeTwoPages(const std::filesystem::path &path)
{
    fixture::writeFilledDocument(path, 2);
}

void writeZeroPages(const std::filesystem::path &path)
{
    fixture::writeDocument(path, {});
}

} // namespace

const std::vector<RefusedInput> &refusedInputs()
{
    static const std::vector<RefusedInput> inputs = {
        {"not a PDF", [](const auto &path) { writeFile(path, "Quarterly figures, plain text.\n"); },
         Error::unreadableInput},
        {"empty file", [](const auto &path) { writeFile(path, ""); }, Error::unreadableInput},
        {"zero pages", writeZeroPages, Error::emptyDocument},
        {"owner password only", encrypted(writeTwoPages, ""), Error::encryptedInput},
        {"user password", encrypted(writeTwoPages, "user-secret"), Error::encryptedInput},
        {"encrypted and without pages", encrypted(writeZeroPages, ""), Error::encryptedInput},
    };
    return inputs;
}
