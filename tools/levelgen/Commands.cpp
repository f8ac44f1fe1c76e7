/*
 * Carries out the three commands of the level tool and turns their results into text and exit
 * codes. SolveCommand reads one level file, builds a Board from it and prints its figures;
 * GenerateCommand writes a batch of new levels; ValidateCommand checks a directory, prints a table
 * and can draw a difficulty chart. Solving and validating report the same LevelFigures, so they
 * share the helpers for percentages and solution counts.
 */
#include "Commands.h"

#include <chrono>
#include <iomanip>
#include <ostream>
#include <string>

#include "Board.h"
#include "Difficulty.h"
#include "Generator.h"
#include "LevelFiles.h"
#include "SvgChart.h"
#include "Validator.h"
#include "level/LevelInvariants.h"
#include "level/LevelJson.h"

namespace levelgen {
namespace {

// "72.7%" from a part and a whole, in integers.
std::string Percent(int part, int whole) {
    // A path without steps would otherwise divide by zero.
    if (whole <= 0) return "0%";
    // Counts tenths of a percent, and adding half of the whole rounds to the nearest: 8 of 11
    // gives (8000 + 5) / 11 = 727, shown as 72.7%.
    const int tenths = (part * 1000 + whole / 2) / whole;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

// A plus sign marks a count where the search stopped at its cap, so there may be more solutions.
std::string SolutionsText(const SearchResult& search) {
    return std::to_string(search.solutions) + (search.capped ? "+" : "");
}

// The column widths have to match the header text that ValidateCommand prints.
void PrintTableRow(std::ostream& out, const LevelReport& level) {
    const LevelFigures& f = level.figures;
    out << std::setw(6) << level.number << std::setw(7) << f.blocks << std::setw(10)
        << SolutionsText(f.search) << std::setw(9) << f.search.nodes << std::setw(8) << f.path.branchPoints
        << std::setw(7) << f.path.traps << std::setw(9) << Percent(f.path.forcedSteps, f.path.steps)
        << std::setw(7) << f.path.longestWrongBranch << std::setw(7) << f.score << '\n';
}

}  // namespace

int SolveCommand(const std::filesystem::path& file, uint64_t cap, std::ostream& out, std::ostream& err) {
    const auto text = ReadTextFile(file);
    if (!text) {
        err << "cannot read " << file.string() << '\n';
        return 2;
    }
    const game::LevelJsonResult read = game::ReadLevelJson(*text);
    // Faults are printed even when the level can still be used; only an unusable one ends the
    // command.
    for (const auto& fault : read.faults)
        err << game::ProblemName(fault.problem) << ": " << fault.reason << '\n';
    if (!read.Usable()) return 2;
    // Broken level rules are notes here: the level is still solved, and they do not affect the
    // exit code.
    for (const auto& violation : game::CheckLevel(read.msg))
        err << "note: " << game::RuleName(violation.rule) << ": " << violation.reason << '\n';
    std::string why;
    const auto board = Board::FromLevel(read.msg, &why);
    if (!board) {
        err << "cannot solve: " << why << '\n';
        return 2;
    }
    // The cap bounds the search, so the solution count printed below can be a lower limit.
    const LevelFigures f = RateBoard(*board, cap);
    out << "file: " << file.string() << '\n'
        << "blocks: " << f.blocks << '\n'
        << "solvable: " << (f.search.solutions ? "yes" : "no") << '\n'
        << "solutions: " << SolutionsText(f.search) << (f.search.capped ? " (cap reached)" : "") << '\n'
        << "search nodes: " << f.search.nodes << '\n'
        << "branch points: " << f.path.branchPoints << '\n'
        << "traps: " << f.path.traps << '\n'
        << "forced-move share: " << Percent(f.path.forcedSteps, f.path.steps) << " (" << f.path.forcedSteps
        << " of " << f.path.steps << " steps)\n"
        << "longest wrong branch: " << f.path.longestWrongBranch << '\n'
        << "difficulty: " << f.score << '\n';
    if (!f.search.firstSolution.empty()) {
        out << "solution:";
        // The solution is a list of board bits, which CellOf turns back into the cell numbers of
        // the level file.
        for (int bit : f.search.firstSolution) out << ' ' << board->CellOf(bit);
        out << '\n';
    }
    return f.search.solutions ? 0 : 1;
}

int GenerateCommand(int count, uint64_t seed, const std::filesystem::path& dir, std::ostream& out,
                    std::ostream& err) {
    std::error_code ec;
    // A directory that already exists is not an error, so levels can be written into it again.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "cannot create " << dir.string() << ": " << ec.message() << '\n';
        return 2;
    }
    // The whole batch is generated before the first file is written.
    const std::vector<GeneratedLevel> levels = GenerateLevels(count, seed);
    for (const GeneratedLevel& level : levels) {
        std::string error;
        // The first failed write ends the command, and the files written before it stay in place.
        if (!WriteTextFile(LevelFilePath(dir, level.msg.level), game::WriteLevelJson(level.msg), error)) {
            err << error << '\n';
            return 2;
        }
    }
    out << "wrote " << levels.size() << " levels to " << dir.string() << " (seed " << seed << ")\n";
    return 0;
}

int ValidateCommand(const std::filesystem::path& dir, const std::optional<std::filesystem::path>& chart,
                    std::ostream& out, std::ostream& err) {
    // A steady clock keeps the measured time independent of changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    const DirectoryReport report = ValidateDirectory(dir);
    // Taken right after the validation, so printing and drawing the chart are not included.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);

    out << " level blocks solutions    nodes  branch  traps   forced  wrong  score\n";
    std::vector<ChartPoint> points;
    int broken = 0;
    for (const LevelReport& level : report.levels) {
        // Only rated levels get a table row and a chart point; the others still have their notes
        // and problems printed below.
        if (level.rated) {
            PrintTableRow(out, level);
            points.push_back({level.number, level.figures.score});
        }
        for (const std::string& note : level.notes)
            err << "level" << level.number << ".json: note: " << note << '\n';
        for (const std::string& problem : level.problems)
            err << "level" << level.number << ".json: " << problem << '\n';
        // Counts files, not problems: a level with three problems adds one.
        if (!level.problems.empty()) ++broken;
    }
    // Problems of the directory as a whole are printed but not added to the broken count.
    for (const std::string& problem : report.problems) err << dir.string() << ": " << problem << '\n';
    out << report.levels.size() << " level files, " << broken << " broken, checked in " << elapsed.count()
        << " ms\n";

    // The chart comes after the report, so a failed write still leaves the table printed, but the
    // exit code is then 2 whatever the validation found.
    if (chart) {
        std::string error;
        if (!WriteTextFile(*chart, DifficultyChartSvg(points, kCycleStart), error)) {
            err << error << '\n';
            return 2;
        }
    }
    return report.Ok() ? 0 : 1;
}

}  // namespace levelgen
