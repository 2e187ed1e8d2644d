/*
 * Turns the arguments after the program name into a Job, and supplies the synopsis and help texts.
 * parseCommandLine reads the first argument as a command, or as --help or --version, then walks
 * the rest with an ArgumentReader that hands out each option's value in either spaced or "=" form.
 * Each value goes through its own parser, which throws UsageError on bad text. Options may stand
 * in any order, and a later repeat replaces an earlier one. Job::outputSettings later lays the
 * values given over the chosen preset's.
 */
#include "CommandLine.h"

#include "RecognitionOption.h"

#include <charconv>
#include <optional>

namespace pagrex::cli {

namespace {

// More threads than this only cost memory: each draws a page of its own.
constexpr int maximumJobs = 64;

// Help and version are not listed here because they are handled before this is called; any other
// unknown word gives nullopt so the caller can quote it in its error.
std::optional<Command> commandNamed(std::string_view name)
{
    if (name == "flatten")
        return Command::flatten;
    if (name == "estimate")
        return Command::estimate;
    if (name == "inspect")
        return Command::inspect;
    return std::nullopt;
}

QualityPreset qualityNamed(std::string_view name)
{
    // fromRawValue gives nullopt for a name it does not know, and the message then lists the three
    // accepted names.
    if (std::optional<QualityPreset> preset = QualityPreset::fromRawValue(name))
        return *preset;
    throw UsageError("unknown quality '" + std::string(name) + "' (use high, balanced or compact)");
}

// The whole number `text` spells within lowest...highest, for the option `name`.
int numberWithin(std::string_view name, std::string_view text, int lowest, int highest)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Four cases are rejected: no digits or a value beyond int (error set), trailing text such as
    // "8x" (end short of the text's end), and values outside the bounds. For example, --jobs 0 is
    // below 1 and --jobs 65 is above maximumJobs 64. An empty text or "+8" has no digits for
    // from_chars and so fails too.
    if (error != std::errc() || end != text.data() + text.size() || number < lowest || number > highest)
        throw UsageError(std::string(name) + " needs a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ", not '" + std::string(text) + "'");
    return number;
}

ColourMode colourModeNamed(std::string_view name)
{
    if (std::optional<ColourMode> mode = colourModeFromRawValue(name))
        return *mode;
    throw UsageError("unknown colour mode '" + std::string(name) + "' (use colour, grey or bw)");
}

PageSelection pagesNamed(std::string_view text)
{
    // parse gives nullopt for text it cannot read, and the message quotes the largest page number
    // it accepts.
    if (std::optional<PageSelection> pages = PageSelection::parse(text))
        return *pages;
    throw UsageError("--pages needs page numbers from 1 to " + std::to_string(PageSelection::largestPageNumber) +
                     " and ranges such as 1-3,7,10-, not '" + std::string(text) + "'");
}

// Walks the arguments after the command, handing out option values in either
// "--name VALUE" or "--name=VALUE" form.
class ArgumentReader
{
public:
    // Only views the arguments; the strings behind the span must outlive the reader.
    explicit ArgumentReader(std::span<const std::string_view> arguments)
        : m_arguments(arguments)
    {}

    bool atEnd() const { return m_index >= m_arguments.size(); }
    // There is no bounds check, so callers test atEnd first.
    std::string_view next() { return m_arguments[m_index++]; }
    // The next argument, left for next(); empty at the end.
    std::string_view peek() const { return atEnd() ? std::string_view() : m_arguments[m_index]; }

    // Whether `argument` is the option `name`; when it is, `value` receives its value.
    bool takeOption(std::string_view argument, std::string_view name, std::string_view &value)
    {
        // Spaced form: "--dpi 300" takes "300" and consumes it, so the main loop never reads it as
        // a file.
        if (argument == name) {
            // A trailing "--dpi" with nothing after it is an error rather than a read past the
            // end.
            if (atEnd())
                throw UsageError("option " + std::string(name) + " needs a value");
            value = next();
            return true;
        }
        // "=" form: "--dpi=300" gives "300", while "--dpifoo" does not match because the character
        // after the name is not '='. "--dpi=" gives an empty value, which the value's parser then
        // rejects.
        if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
            value = argument.substr(name.size() + 1);
            return true;
        }
        // Not this option; the reader's position is unchanged, so the next test in the chain sees
        // the same argument.
        return false;
    }

private:
    std::span<const std::string_view> m_arguments;
    std::size_t m_index = 0;
};

} // namespace

Job parseCommandLine(std::span<const std::string_view> arguments)
{
    // An empty argument list is an error, not a request for help.
    if (arguments.empty())
        throw UsageError("no command given");

    Job job;
    const std::string_view commandName = arguments.front();
    // As the first argument, --help leaves the Job's default command, help, and needs no files.
    if (commandName == "--help" || commandName == "-h")
        return job;
    if (commandName == "--version") {
        job.command = Command::version;
        return job;
    }
    const std::optional<Command> command = commandNamed(commandName);
    if (!command)
        throw UsageError("unknown command '" + std::string(commandName) + "'");
    job.command = *command;

    // subspan(1) skips the command word already read.
    ArgumentReader reader(arguments.subspan(1));
    // Set by "--"; after it, every argument is a file, even one that starts with '-'.
    bool optionsEnded = false;
    while (!reader.atEnd()) {
        const std::string_view argument = reader.next();
        std::string_view value;
        // A lone "-" counts as a file name, as does any argument not starting with '-'.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            job.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // --help after a command returns at once, so options after it are not checked and no
            // files are needed.
            job.command = Command::help;
            return job;
        } else if (*command != Command::inspect && reader.takeOption(argument, "--quality", value)) {
            job.quality = qualityNamed(value);
        } else if (*command != Command::inspect && reader.takeOption(argument, "--jobs", value)) {
            job.jobs = numberWithin("--jobs", value, 1, maximumJobs);
        } else if (*command != Command::inspect && reader.takeOption(argument, "--dpi", value)) {
            job.dpi = numberWithin("--dpi", value, OutputSettings::minimumDpi, OutputSettings::maximumDpi);
        } else if (*command != Command::inspect && reader.takeOption(argument, "--jpeg-quality", value)) {
            job.jpegQuality = numberWithin("--jpeg-quality", value, OutputSettings::minimumJPEGQuality,
                                           OutputSettings::maximumJPEGQuality);
        } else if (*command != Command::inspect && reader.takeOption(argument, "--colour", value)) {
            job.colourMode = colourModeNamed(value);
        } else if (*command != Command::inspect && reader.takeOption(argument, "--pages", value)) {
            job.pages = pagesNamed(value);
        } else if (*command != Command::inspect && (argument == "--ocr" || argument.starts_with("--ocr="))) {
            // The languages are optional: a file name is never a list of them.
            if (argument != "--ocr")
                value = argument.substr(std::string_view("--ocr=").size());
            else if (isLanguageList(reader.peek()))
                value = reader.next();
            // "--ocr report.pdf" leaves the file alone because '.' cannot appear in a list, so
            // value stays empty and recognitionFor gives the default. "--ocr eng+ita report.pdf"
            // consumes "eng+ita".
            job.recognition = recognitionFor(value);
        } else if (*command == Command::flatten && reader.takeOption(argument, "--suffix", value)) {
            // Only flatten writes files, so only flatten takes --suffix; the value is kept as
            // given, even when empty.
            job.suffix = value;
        } else {
            // An option valid only for another command, such as --suffix with estimate, is also
            // reported here.
            throw UsageError("unknown option '" + std::string(argument) + "' for " + std::string(commandName));
        }
    }
    // Only runs that reach this point need files; the help and version paths have already
    // returned.
    if (job.files.empty())
        throw UsageError("no files given");
    return job;
}

OutputSettings Job::outputSettings() const
{
    // Dpi and JPEG quality replace the preset's only when given, while colour mode and pages
    // always come from the job. For example, --quality compact --dpi 200 keeps compact's JPEG
    // quality at 200 dpi.
    OutputSettings settings = OutputSettings::from(quality);
    settings.dpi = dpi.value_or(settings.dpi);
    settings.jpegQuality = jpegQuality.value_or(settings.jpegQuality);
    settings.colourMode = colourMode;
    settings.pages = pages;
    return settings;
}

std::string shortUsage()
{
    return "usage: pagrex-cli flatten [--quality high|balanced|compact] [--dpi N] [--jpeg-quality Q]\n"
           "                          [--colour colour|grey|bw] [--pages RANGES] [--jobs N] [--ocr [LANGS]]\n"
           "                          [--suffix TEXT] FILE...\n"
           "       pagrex-cli estimate [--quality high|balanced|compact] [--dpi N] [--jpeg-quality Q]\n"
           "                           [--colour colour|grey|bw] [--pages RANGES] [--jobs N] [--ocr [LANGS]]\n"
           "                           FILE...\n"
           "       pagrex-cli inspect FILE...\n"
           "       pagrex-cli --help | --version\n";
}

std::string helpText()
{
    // The help begins with the synopsis, and its preset lines are built from QualityPreset so they
    // follow its values.
    std::string text = shortUsage();
    text += "\n"
            "Renders every page of each PDF to a JPEG picture and writes a new PDF of those\n"
            "pictures beside the source. Files are worked one after another; a file that fails\n"
            "is reported on standard error and the others go on.\n"
            "\n"
            "Commands (one line per file on standard output, fields separated by tabs):\n"
            "  flatten   writes the flattened copy: OUTPUT  SIZE  BYTES bytes\n"
            "  estimate  the size flatten would write, writing nothing: FILE  SIZE  BYTES bytes\n"
            "  inspect   FILE  PAGES pages  SIZE  BYTES bytes\n"
            "\n"
            "Options:\n"
            "  --quality PRESET  resolution and JPEG quality (default balanced):\n";
    for (QualityPreset preset : QualityPreset::allCases()) {
        // Adding 0.5 before the int truncation rounds to the nearest whole percent, so a factor
        // held a hair under 0.9 still prints 90.
        const int percent = int(preset.jpegCompressionQuality() * 100 + 0.5);
        text += "                      " + std::string(preset.rawValue()) + " (" + std::to_string(preset.dpi()) +
                " dpi, JPEG quality " + std::to_string(percent) + ")\n";
    }
    // The ranges in this text are written out by hand and are not read from OutputSettings'
    // bounds, so both must change together.
    text += "  --dpi N           resolution from 72 to 600 dpi, in place of the preset's\n"
            "  --jpeg-quality Q  JPEG quality from 1 to 100, in place of the preset's\n"
            "  --colour MODE     colour (default): as drawn; grey: one grey channel;\n"
            "                    bw: black and white, one bit a pixel (CCITT Group 4), drawn at\n"
            "                    no less than 300 dpi\n"
            "  --pages RANGES    only these pages, in source order: 1-3,7,10- (10- is from page\n"
            "                    10 to the end); a page the file lacks fails that file\n"
            "  --jobs N          pages drawn at once (default: one per core); the output is the\n"
            "                    same for any N\n"
            "  --ocr [LANGS]     searchable text: reads each page's picture (at 300 dpi or more,\n"
            "                    whatever the picture's dpi) and lays the words it finds over it as\n"
            "                    invisible text; LANGS are Tesseract's names of installed\n"
            "                    languages joined by + (default eng). Much slower\n"
            "  --suffix TEXT     added to the source's base name (default -flattened); a free\n"
            "                    name is chosen with -2, -3... when the file exists\n"
            "  -h, --help        show this help and exit\n"
            "  --version         show the version and exit\n"
            "\n"
            "SIGINT, SIGTERM or SIGHUP stops within a moment, even inside a page, leaves no output\n"
            "for the file being worked and starts no further file. Exit status: 0 all files\n"
            "succeeded, 1 some failed, 2 usage error, 130 interrupted.\n";
    return text;
}

} // namespace pagrex::cli
