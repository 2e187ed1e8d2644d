#pragma once

#include "PDFProcessingError.h"

#include <filesystem>
#include <functional>
#include <vector>

// Source files the engine must refuse, each with the error it must report.
struct RefusedInput
{
    const char *name;
    std::function<void(const std::filesystem::path &)> write;
    pagrex::PDFProcessingError::Case expected;
};

const std::vector<RefusedInput> &refusedInputs();
