/*
 * Checks a directory of level files and gathers a report per level. ValidateDirectory lists the
 * numbers, looks for a gap and passes each file to CheckFile, which reads it, applies the game's
 * rules and compares its shape with earlier files. CheckRecord then solves and rates the record.
 * Each stage runs only if the previous ones left something usable, and the shapes map ties the
 * files together.
 */
#include "Validator.h"

#include <map>

#include "Board.h"
#include "LevelFiles.h"
#include "LevelShape.h"
#include "level/LevelInvariants.h"
#include "level/LevelJson.h"

namespace levelgen {
namespace {

void AddRuleProblems(const game::LevelDataMsg& msg, std::vector<std::string>& problems) {
    for (const auto& violation : game::CheckLevel(msg))
        problems.push_back(std::string(game::RuleName(violation.rule)) + ": " + violation.reason);
}

LevelReport CheckFile(const std::filesystem::path& dir, int number, std::map<ShapeKey, int>& shapes) {
    LevelReport report;
    report.number = number;
    const auto text = ReadTextFile(LevelFilePath(dir, number));
    if (!text) {
        report.problems.push_back("unreadable: the file cannot be read");
        return report;
    }
    const game::LevelJsonResult read = game::ReadLevelJson(*text);
    if (!read.faults.empty()) {
        for (const auto& fault : read.faults)
            report.problems.push_back(std::string(game::ProblemName(fault.problem)) + ": " + fault.reason);
        // A record that is still usable gets its rule violations reported along with the read
        // faults, but is not solved.
        if (read.Usable()) AddRuleProblems(read.msg, report.problems);
        return report;
    }
    AddRuleProblems(read.msg, report.problems);
    // Levels that break a rule stay out of shapes, so they cannot make a later file count as a
    // repeat.
    if (!report.problems.empty()) return report;
    // emplace keeps the first entry, so every repeat names the lowest level number with that
    // shape.
    const auto [shape, inserted] = shapes.emplace(CanonicalKey(read.msg), number);
    // This replaces the whole report, so the repeated-shape problem has to be added afterwards.
    report = CheckRecord(read.msg, number);
    if (!inserted)
        report.problems.insert(report.problems.begin(), "repeated-shape: same blocks and start as level " +
                                                            std::to_string(shape->second) +
                                                            " up to symmetry");
    return report;
}

}  // namespace

LevelReport CheckRecord(const game::LevelDataMsg& msg, int number) {
    LevelReport report;
    report.number = number;
    AddRuleProblems(msg, report.problems);
    // Only records that pass the rules go on to the board and the solver.
    if (!report.problems.empty()) return report;

    // A note does not make the report fail, as Ok looks at problems alone.
    if (msg.row != msg.col)
        report.notes.push_back("row " + std::to_string(msg.row) + " and col " + std::to_string(msg.col) +
                               " differ: the stroke test then disagrees with the board layout");
    std::string why;
    const auto board = Board::FromLevel(msg, &why);
    if (!board) {
        report.problems.push_back("unsolved: " + why);
        return report;
    }
    report.figures = RateBoard(*board);
    // Set for an unsolvable board too: the solver did run, and the score is 0.
    report.rated = true;
    if (report.figures.search.solutions == 0)
        report.problems.push_back("unsolvable: the solver finds no stroke over every block");
    return report;
}

bool DirectoryReport::Ok() const {
    if (!problems.empty()) return false;
    for (const auto& level : levels)
        if (!level.problems.empty()) return false;
    return true;
}

DirectoryReport ValidateDirectory(const std::filesystem::path& dir) {
    DirectoryReport report;
    const std::vector<int> numbers = ListLevelNumbers(dir);
    if (numbers.empty()) {
        report.problems.push_back("no level files (level{N}.json) in " + dir.string());
        return report;
    }
    // The numbers ascend, so the first one out of step marks the gap: 1, 2, 4 reports level3.json.
    // Later gaps are not listed.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != static_cast<int>(i) + 1) {
            report.problems.push_back("level" + std::to_string(i + 1) + ".json is missing");
            break;
        }
    std::map<ShapeKey, int> shapes;
    for (int number : numbers) report.levels.push_back(CheckFile(dir, number, shapes));
    return report;
}

}  // namespace levelgen
