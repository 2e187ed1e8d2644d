#pragma once

#include "OutputSettings.h"
#include "QualityPreset.h"
#include "TextRecognition.h"

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pagrex::cli {

enum class Command { flatten, estimate, inspect, help, version };

// One invocation of the tool, as read from its arguments.
struct Job
{
    Command command = Command::help;
    QualityPreset quality = QualityPreset::balanced;
    // What --dpi and --jpeg-quality put in place of the preset's, whatever the order.
    std::optional<int> dpi;
    std::optional<int> jpegQuality;
    ColourMode colourMode = ColourMode::colour;
    PageSelection pages;
    std::string suffix = "-flattened";
    // Pages drawn at once; 0 for the engine's default (one per core).
    int jobs = 0;
    // --ocr: the languages to read each page's text in, for an invisible text layer; none: off.
    TextRecognition recognition;
    std::vector<std::filesystem::path> files;

    // The preset's settings with the options' in their place.
    OutputSettings outputSettings() const;
};

// Arguments that do not form a job; what() says why in a few words.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments that follow the program name. Options may stand anywhere after the
// command; "--" ends them. Throws UsageError.
Job parseCommandLine(std::span<const std::string_view> arguments);

// The synopsis shown after a usage error.
std::string shortUsage();
// The full text of --help.
std::string helpText();

} // namespace pagrex::cli
