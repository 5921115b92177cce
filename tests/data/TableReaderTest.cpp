// The table text format and lookup.
#include <gtest/gtest.h>

#include "data/IData.h"
#include "support/EngineFixture.h"

namespace {

// Parses text held in memory under the table name Data/Test, which the log checks below look for.
// A TableLoadError passes through to the caller, as EXPECT_THROW needs.
IData Parse(std::string_view text) {
    IData t;
    t.InitDataFromText("Data/Test", text);
    return t;
}

// A closing CR LF opens no further row: both texts hold ids 1 and 2 and give equal tables.
TEST(TableReader, FinalLineBreakChangesNothing) {
    IData with = Parse("Id,Name,Speed\r\n1,Ann,3.5\r\n2,Bo,4\r\n");
    IData without = Parse("Id,Name,Speed\r\n1,Ann,3.5\r\n2,Bo,4");
    EXPECT_EQ(with.GetDataRow(), 2);
    EXPECT_EQ(without.GetDataRow(), 2);
    EXPECT_EQ(with.DataTable, without.DataTable);
    EXPECT_EQ(with.GetProperty("Name", 2), "Bo");
    EXPECT_EQ(with.GetProperty("Speed", 1), "3.5");
}

TEST(TableReader, HeaderOnlyHasNoRows) {
    for (std::string_view text : {"Id,Name", "Id,Name\r\n", "Id,Name\r\n\r\n"}) {
        IData t = Parse(text);
        EXPECT_EQ(t.GetDataRow(), 0) << text;
        EXPECT_TRUE(t.DataTable.empty()) << text;
    }
}

// Only CR LF ends a line. With bare LF the row "1,Ann" becomes part of the header, so the table
// loads without an error and has no rows.
TEST(TableReader, LfOnlyTextIsOneHeaderLine) {
    IData t = Parse("Id,Name\n1,Ann\n");
    EXPECT_EQ(t.GetDataRow(), 0);
    EXPECT_TRUE(t.DataTable.empty());
}

// The id cell " 7 " is stored as 7 and found by number and by text. Other cells keep their spaces,
// so whoever uses a cell has to allow for them.
TEST(TableReader, IdIsTrimmedCellsAreNot) {
    IData t = Parse("Id,Name,Note\r\n 7 , Ann ,x \r\n");
    EXPECT_EQ(t.GetProperty("Name", 7), " Ann ");
    EXPECT_EQ(t.GetProperty("Note", "7"), "x ");
    EXPECT_TRUE(t.HasCell("Name", "7"));
    // Ids padded with the spaces a spreadsheet leaves (no-break, ideographic) are found too.
    IData wide = Parse(
        "Id,Name\r\n\xC2\xA0"
        "8\xC2\xA0,Cy\r\n\xE3\x80\x80"
        "9,Di\r\n");
    // The literals above break before 8 and 9 because a hex escape takes in every hex digit after
    // it: written in one piece, \xA08 would be a single escape too large for a char.
    EXPECT_EQ(wide.RowIds(), (std::vector<std::string>{"8", "9"}));
    EXPECT_EQ(wide.GetProperty("Name", 9), "Di");
}

// Column names are matched with their spaces, unlike ids: the header "Id, Name" makes a column
// called " Name".
TEST(TableReader, HeaderCellsAreTakenAsTheyStand) {
    IData t = Parse("Id, Name\r\n1,Ann\r\n");
    EXPECT_TRUE(t.HasCell(" Name", "1"));
    EXPECT_FALSE(t.HasCell("Name", "1"));
}

// Cells beyond the header are dropped: row 1 has five cells against three names, and only A and B
// are stored, the id not counting as an entry. A row with too few cells fails the whole load, even
// after a good row.
TEST(TableReader, LongRowKeepsHeaderWidthShortRowFails) {
    IData t = Parse("Id,A,B\r\n1,a,b,c,d\r\n");
    EXPECT_EQ(t.DataTable.size(), 2u);
    EXPECT_EQ(t.GetProperty("B", 1), "b");
    EXPECT_THROW(Parse("Id,A,B\r\n1,a,b\r\n2,a\r\n"), TableLoadError);
}

// The id " 1" clashes with 1 only once trimmed, so the check runs on trimmed ids. A table with
// just an Id column stores no cells that could collide, so ids need a check of their own. A column
// name used twice fails as well.
TEST(TableReader, DuplicateIdFailsEvenWithOnlyAnIdColumn) {
    EXPECT_THROW(Parse("Id,A\r\n1,a\r\n 1,b\r\n"), TableLoadError);
    EXPECT_THROW(Parse("Id\r\n1\r\n1\r\n"), TableLoadError);
    EXPECT_THROW(Parse("Id,A,A\r\n1,a,b\r\n"), TableLoadError);
}

TEST(TableReader, EmptyTextFails) {
    EXPECT_THROW(Parse(""), TableLoadError);
}

TEST(TableReader, MissingResourceFails) {
    IData t;
    EXPECT_THROW(t.InitData("Data/NoSuchTable"), TableLoadError);
}

// The blank line is neither the end of the table nor a row that is too short, which would throw.
TEST(TableReader, BlankLineInTheMiddleDoesNotCutLaterRows) {
    IData t = Parse("Id,A\r\n1,a\r\n\r\n2,b\r\n");
    EXPECT_EQ(t.GetDataRow(), 2);
    EXPECT_EQ(t.GetProperty("A", 2), "b");
}

TEST(TableReader, IntAndTextIdsFindTheSameCell) {
    IData t = Parse("Id,Name\r\n3,Cy\r\n");
    // Equal addresses show that both forms return a reference to the one stored cell, not to a
    // copy.
    EXPECT_EQ(&t.GetProperty("Name", 3), &t.GetProperty("Name", "3"));
    kr_test::LogCapture log;
    // Ids are compared as text, so "03" does not find row 3. The miss reads as an empty string and
    // leaves one log line.
    EXPECT_EQ(t.GetProperty("Name", "03"), "");
    EXPECT_EQ(log.Count("is missing!"), 1);
}

// The limit is one line per cell, not per table: key 1 with Speed is asked twice and logged once,
// while key 2, which has no row at all, gets its own line.
TEST(TableReader, MissingCellLogsOnceAndReadsEmpty) {
    IData t = Parse("Id,Name\r\n1,Ann\r\n");
    kr_test::LogCapture log;
    EXPECT_EQ(t.GetProperty("Speed", 1), "");
    EXPECT_EQ(t.GetProperty("Speed", 1), "");
    EXPECT_EQ(t.GetProperty("Speed", 2), "");
    EXPECT_EQ(log.Count("<color=yellow>This File : Data/Test key : 1 and Speed is missing! Please Check Data "
                        "File.</color>"),
              1)
        << "a cell read every frame fills no log";
    EXPECT_EQ(log.Count("key : 2 and Speed is missing!"), 1);
}

// An empty cell and a missing one both read as ""; here the silent log tells them apart.
TEST(TableReader, EmptyCellIsPresentAndSilent) {
    IData t = Parse("Id,A,B\r\n1,,x\r\n");
    kr_test::LogCapture log;
    EXPECT_EQ(t.GetProperty("A", 1), "");
    EXPECT_TRUE(log.lines().empty());
}

// A table that overrides the text form changes what the int form finds.
class UpperIds : public IData {
public:
    using IData::GetProperty;
    // The using line above keeps the int form visible, which this override would otherwise hide.
    const std::string& GetProperty(std::string_view name, std::string_view id) const override {
        std::string shifted = "x" + std::string(id);
        return IData::GetProperty(name, std::string_view(shifted));
    }
};

// The int form turns 4 into text and calls the virtual text form, which looks up "x4". An int
// lookup that went straight to the cells would miss the override and find nothing.
TEST(TableReader, IntLookupGoesThroughTheTextSlot) {
    UpperIds t;
    t.InitDataFromText("Data/Test", "Id,A\r\nx4,four\r\n");
    EXPECT_EQ(t.GetProperty("A", 4), "four");
}

}  // namespace

namespace {

// Its getters cover three kinds of result that Read has to wrap: a plain value, a reference to a
// string and a value that is already optional.
class SpeedTable : public IData {
public:
    explicit SpeedTable(std::string_view text) { InitDataFromText("Data/Speeds", text); }
    float GetSpeed(int id) const { return GetFloat("Speed", id); }
    const std::string& GetName(int id) const { return GetProperty("Name", id); }
    std::optional<std::vector<int>> GetLaps(int id) const { return GetList<int>("Laps", id, '|'); }
};

TEST(TableReader, ReadGivesTheValueOrNothingAndLogsEachFaultOnce) {
    const SpeedTable t("Id,Name,Speed,Laps\r\n1,Ann,3.5,1|2\r\n2,Bo,fast,x\r\n");
    kr_test::LogCapture log;
    EXPECT_EQ(t.Read(&SpeedTable::GetSpeed, 1), 3.5f);
    EXPECT_EQ(t.Read(&SpeedTable::GetName, 1), std::optional<std::string>("Ann"));
    EXPECT_EQ(t.Read(&SpeedTable::GetLaps, 1), (std::vector<int>{1, 2}))
        << "an optional is not wrapped twice";
    EXPECT_TRUE(log.lines().empty());

    // Row 2 holds "fast" and "x", which do not parse. Read answers nullopt each time, but the
    // repeated fault is logged only once.
    EXPECT_EQ(t.Read(&SpeedTable::GetSpeed, 2), std::nullopt);
    EXPECT_EQ(t.Read(&SpeedTable::GetSpeed, 2), std::nullopt);
    EXPECT_EQ(t.Read(&SpeedTable::GetLaps, 2), std::nullopt);
    // One read, two log lines: the lookup reports the missing cell and gives "", which then fails
    // as a number.
    EXPECT_EQ(t.Read(&SpeedTable::GetSpeed, 3), std::nullopt) << "no such row";
    EXPECT_EQ(log.Count("Data/Speeds (read of 2): \"fast\" is not a number"), 1) << "once";
    EXPECT_EQ(log.Count("Data/Speeds (read of 2): \"x\" is not an integer"), 1);
    EXPECT_EQ(log.Count("Data/Speeds (read of 3): \"\" is not a number"), 1);
    EXPECT_EQ(log.Count("is missing!"), 1);
    EXPECT_EQ(t.Read(&SpeedTable::GetSpeed, 2).value_or(1.0f), 1.0f);
}

}  // namespace
