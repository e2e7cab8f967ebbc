#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "files/cp932.h"
#include "files/task_file.h"

using namespace kaz;

namespace {

const std::string kCleared = " 1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 , 1 , 1 ";

std::string DefaultFile()
{
    std::string s =
        "kaz090\r\n\r\n 5 \r\n\r\n 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n";
    for (int i = 0; i < 4; ++i)
        s += "\r\n" + kCleared + "\r\n";
    return s;
}

TaskTable Defaults()
{
    TaskTable t;
    InitTaskTable(t);
    return t;
}

}  // namespace

TEST(TaskFile, SavedDefaultsAreExactlyThirteenLines)
{
    EXPECT_EQ(WriteTaskFile(Defaults()), DefaultFile());
    TaskTable back;
    back.task(7).Lav = 42;  // slots above the count keep their contents
    ASSERT_EQ(ReadTaskFile(DefaultFile(), back), ReadStatus::Ok);
    TaskTable want = Defaults();
    want.task(7).Lav = 42;
    EXPECT_EQ(back, want);
}

TEST(TaskFile, NumberItems)
{
    EXPECT_EQ(NumberItem(0.2f), " .2 ");
    EXPECT_EQ(NumberItem(0.5f), " .5 ");
    EXPECT_EQ(NumberItem(-0.5f), "-.5 ");
    EXPECT_EQ(NumberItem(-1.0f), "-1 ");
    EXPECT_EQ(NumberItem(0.0f), " 0 ");
    EXPECT_EQ(NumberItem(12.5f), " 12.5 ");
    EXPECT_EQ(NumberItem(std::int16_t{5}), " 5 ");
    EXPECT_EQ(NumberItem(std::int16_t{-3}), "-3 ");
}

TEST(TaskFile, RoundTripsNamesAndValues)
{
    TaskTable t = Defaults();
    t.comment = "倉庫、第２棟 ①㈱～－";
    t.taskCount = 10;
    const char* names[] = {"",  "a, b ,c", "  blanks  ", "棚入れ", "箱,\"引用\"",
                           "x", "",        "y",          "z",      "最後"};
    const float values[] = {1.234567f, 0.1234567f, 123.4567f,  1234567.f, -1.f,
                            0.2f,      99.99999f,  0.0000125f, 7.f,       8.000001f};
    for (int k = 1; k <= 10; ++k) {
        TaskRecord& r = t.task(k);
        r = ClearedRecord();
        r.name = names[k - 1];
        r.use = static_cast<std::int16_t>(k % 2);
        for (std::size_t i = 0; i < kAllMeasures.size(); ++i)
            MeasureRef(r, kAllMeasures[i]) = values[(i + static_cast<std::size_t>(k)) % 10];
        r.coupling = static_cast<std::int16_t>(1 + k % 3);
        r.SC = static_cast<std::int16_t>(1 + k % 2);
    }
    const std::string bytes = WriteTaskFile(t);
    EXPECT_EQ(bytes.find("倉庫"), std::string::npos);  // names are stored in CP932, not UTF-8
    TaskTable back;
    ASSERT_EQ(ReadTaskFile(bytes, back), ReadStatus::Ok);
    back.currentTask = t.currentTask;
    EXPECT_EQ(back, t);
}

TEST(TaskFile, Cp932IsTheMicrosoftMapping)
{
    // ① ㈱ ～ － map to their Windows code points, not to JIS ones.
    EXPECT_EQ(Utf8ToCp932("①㈱～－"), "\x87\x40\x87\x8A\x81\x60\x81\x7C");
    EXPECT_EQ(Cp932ToUtf8("\x87\x40\x87\x8A\x81\x60\x81\x7C").value(), "①㈱～－");
    EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");  // no CP932 form: written as "?"
    EXPECT_FALSE(Cp932ToUtf8("\x81").has_value());
}

TEST(TaskFile, LenientReading)
{
    TaskTable t;
    std::string lf = DefaultFile();
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;)
        lf.replace(p, 2, "\n");
    ASSERT_EQ(ReadTaskFile(lf, t), ReadStatus::Ok);
    EXPECT_EQ(t.task(1), Defaults().task(1));

    std::string loose =
        "kaz090\r\ncomment\r\n2\r\nname\r\n1,5,10,20,50,40,100,0,0,1,8,1.0,1\r\n\r\n"
        "  1 , .5,  -.5 ,2.5e1,50,40,100,0,0,1,8,1,2\r\nextra line ignored\r\n";
    ASSERT_EQ(ReadTaskFile(loose, t), ReadStatus::Ok);
    EXPECT_EQ(t.taskCount, 2);
    EXPECT_EQ(t.comment, "comment");
    EXPECT_EQ(t.task(1).name, "name");
    EXPECT_EQ(t.task(2).Lav, 0.5f);
    EXPECT_EQ(t.task(2).Lmax, -0.5f);
    EXPECT_EQ(t.task(2).H1, 25.f);
    EXPECT_EQ(t.task(2).SC, 2);
}

TEST(TaskFile, RejectedFilesLeaveTheTableAloneAndSayWhy)
{
    struct Case {
        const char* what;
        std::string bytes;
        ReadStatus status;
        const char* reason;
    };
    using namespace std::string_literals;
    const std::string head = "kaz090\r\nc\r\n 1 \r\nn\r\n";
    const std::string good = " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n";
    const std::string file = DefaultFile();
    const Case cases[] = {
        {"mark with a trailing blank", "kaz090 \r\n" + file.substr(8), ReadStatus::BadFormat,
         "行 1: 「kaz090」ではありません"},
        {"mark in capitals", "KAZ090\r\n" + file.substr(8), ReadStatus::BadFormat,
         "行 1: 「kaz090」ではありません"},
        {"binary garbage", "\x00\xff\x81"s, ReadStatus::BadFormat,
         "行 1: 「kaz090」ではありません"},
        {"UTF-16 with its byte-order mark", "\xff\xfek\0a\0z\0000\0009\0000\0\r\0\n\0"s,
         ReadStatus::BadFormat, "UTF-16 で書かれたファイルは読み込めません"},
        {"UTF-16 without one", "k\0a\0z\0000\0009\0000\0\r\0\n\0"s, ReadStatus::BadFormat,
         "UTF-16 で書かれたファイルは読み込めません"},
        {"empty file", "", ReadStatus::ReadError, "ファイルが空です"},
        {"stops after the count", "kaz090\r\n\r\n 5 \r\n", ReadStatus::ReadError,
         "行 4: ファイルが途中で終わっています"},
        {"stops after task 3", file.substr(0, file.find(kCleared) + kCleared.size() * 2 + 6),
         ReadStatus::ReadError, "行 10: ファイルが途中で終わっています"},
        {"last line cut short", file.substr(0, file.size() - 40), ReadStatus::ReadError,
         "行 13: 項目が 4 個あります（13 個必要です）"},
        {"more than ten tasks", "kaz090\r\n\r\n 11 \r\n" + file.substr(15), ReadStatus::ReadError,
         "行 3: タスク数 11 は読み込めません（1〜10 件）"},
        {"count of zero", "kaz090\r\n\r\n 0 \r\n", ReadStatus::ReadError,
         "行 3: タスク数 0 は読み込めません（1〜10 件）"},
        {"negative count", "kaz090\r\n\r\n-2 \r\n", ReadStatus::ReadError,
         "行 3: タスク数 -2 は読み込めません（1〜10 件）"},
        {"count not a number", "kaz090\r\n\r\nfive\r\n", ReadStatus::ReadError,
         "行 3: タスク数が数値ではありません（five）"},
        {"field not a number",
         head + " 1 , 5kg , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n",
         ReadStatus::ReadError, "行 5: Lav が数値ではありません（5kg）"},
        {"empty field", head + " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 ,, 1 , 1 \r\n",
         ReadStatus::ReadError, "行 5: LD が数値ではありません"},
        {"integer with a fraction",
         head + " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1.5 , 1 \r\n",
         ReadStatus::ReadError, "行 5: 結合タイプが整数ではありません（1.5）"},
        {"twelve fields", head + " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 \r\n",
         ReadStatus::ReadError, "行 5: 項目が 12 個あります（13 個必要です）"},
        {"float overflow",
         head + " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1e39 , 8 , 1 , 1 \r\n",
         ReadStatus::ReadError, "行 5: F の値が大きすぎます（1e39）"},
        {"integer overflow",
         head + " 40000 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n",
         ReadStatus::ReadError, "行 5: 使用の値が大きすぎます（40000）"},
        {"invalid CP932 in a name", "kaz090\r\nc\r\n 1 \r\n\x81\r\n" + good, ReadStatus::ReadError,
         "行 4: タスク 1 の名前に CP932 として読めない文字があります"},
        {"invalid in the comment", "kaz090\r\n\x81\r\n 1 \r\nn\r\n" + good, ReadStatus::ReadError,
         "行 2: コメントに CP932 として読めない文字があります"},
        {"far too large", "kaz090\r\n" + std::string(kMaxTaskFileBytes, 'x'), ReadStatus::ReadError,
         "ファイルが大きすぎます（1 MiB まで）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskTable t = Defaults();
        t.comment = "before";
        const TaskTable before = t;
        std::string reason;
        EXPECT_EQ(ReadTaskFile(c.bytes, t, &reason), c.status);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(t, before);
    }
}

// A file edited by hand elsewhere may be UTF-8. "箱" in UTF-8 (E7 AE B1) is also valid CP932
// ("邂ｱ"); "あ" (E3 81 82) at a line end is not, since its 82 would need a second byte.
TEST(TaskFile, Utf8FilesAreRecognised)
{
    const std::string body =
        "\n\n 1 \nNAME\n 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \n";
    const auto file = [&body](const std::string& name, const std::string& prefix = "") {
        std::string b = prefix + "kaz090" + body;
        return b.replace(b.find("NAME"), 4, name);
    };
    struct Case {
        const char* what;
        std::string bytes;
        EncodingChoice choice;
        const char* nameRead;  // as ReadTaskFile reads it
    };
    const Case cases[] = {
        {"ASCII only", file("box"), EncodingChoice::Cp932, "box"},
        {"saved by the program", WriteTaskFile([] {
             TaskTable t = Defaults();
             t.task(1).name = "箱";
             return t;
         }()),
         EncodingChoice::Cp932, "箱"},
        {"UTF-8 with a byte-order mark", file("箱", "\xEF\xBB\xBF"), EncodingChoice::Utf8, "箱"},
        {"UTF-8 that is not CP932", file("あ"), EncodingChoice::Utf8, "あ"},
        {"both, differently", file("箱"), EncodingChoice::Either, "邂ｱ"},
        {"non-ASCII only after the last task", file("box") + "\xE7\xAE\xB1\n",
         EncodingChoice::Cp932, "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseEncoding(c.bytes), c.choice);
        TaskTable t = Defaults();
        ASSERT_EQ(ReadTaskFile(c.bytes, t), ReadStatus::Ok);
        EXPECT_EQ(t.task(1).name, c.nameRead);
    }
    TaskTable t = Defaults();
    ASSERT_EQ(ReadTaskFileAs(file("箱"), TextEncoding::Utf8, t).status, ReadStatus::Ok);
    EXPECT_EQ(t.task(1).name, "箱");
    // Overlong forms and surrogates are not UTF-8; such a file falls back to CP932's verdict.
    for (const std::string bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        TaskTable u = Defaults();
        EXPECT_EQ(ReadTaskFileAs(file(bad), TextEncoding::Utf8, u).status, ReadStatus::ReadError)
            << bad;
    }
}

TEST(TaskFile, ExampleFileLoads)
{
    std::ifstream in(std::string(KAZ_EXAMPLES_DIR) + "/two-tasks.kaz", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    TaskTable t;
    ASSERT_EQ(ReadTaskFile(ss.str(), t), ReadStatus::Ok);
    EXPECT_EQ(t.taskCount, 5);
    EXPECT_EQ(t.task(2).name, "棚入れ");
    EXPECT_EQ(t.task(2).F, 2);
}

namespace {

// Tasks of the worked example with every detail filled in, and the file it gives, written
// out by hand: the plain file, then the marker and six lines in CP932.
TaskTable WithDetails()
{
    TaskTable t = Defaults();
    t.details = {"第二工場", "ピッキング", "田中", "山田", "2026-12-01", " a=b "};
    return t;
}
const std::string kDetailsTail =
    "#kaz-details\r\n"
    "site=\x91\xe6\x93\xf1\x8d\x48\x8f\xea\r\n"
    "place=\x83\x73\x83\x62\x83\x4c\x83\x93\x83\x4f\r\n"
    "worker=\x93\x63\x92\x86\r\n"
    "assessor=\x8e\x52\x93\x63\r\n"
    "date=2026-12-01\r\n"
    "note= a=b \r\n";

// How a program that knows nothing of the details reads a task file: mark, comment, count,
// then the name and data line of each announced task, one CR LF line after the other, and
// nothing beyond. Returns those lines and where it stopped reading.
std::pair<std::vector<std::string>, std::size_t> ReadAsBefore(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    auto next = [&] {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos)
            throw std::runtime_error("file ends early");
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    };
    next();
    next();
    next();
    const int count = std::stoi(lines.back());
    for (int k = 0; k < 2 * count; ++k)
        next();
    return {lines, at};
}

}  // namespace

TEST(TaskFileDetails, RoundTripByteForByte)
{
    const std::string file = DefaultFile() + kDetailsTail;
    EXPECT_EQ(WriteTaskFile(WithDetails()), file);
    TaskTable back = Defaults();
    ASSERT_EQ(ReadTaskFile(file, back), ReadStatus::Ok);
    EXPECT_EQ(back, WithDetails());
    EXPECT_EQ(WriteTaskFile(back), file);

    // One detail alone still writes all six keys; no detail writes no marker at all.
    TaskTable one = Defaults();
    one.details.assessor = "Y";
    EXPECT_EQ(WriteTaskFile(one), DefaultFile() +
                                      "#kaz-details\r\nsite=\r\nplace=\r\nworker=\r\n"
                                      "assessor=Y\r\ndate=\r\nnote=\r\n");
    EXPECT_EQ(WriteTaskFile(Defaults()), DefaultFile());
    // A line break typed into a value cannot start a line of its own.
    one.details.note = "x\r\ny\nz";
    EXPECT_NE(WriteTaskFile(one).find("note=x  y z\r\n"), std::string::npos);
}

TEST(TaskFileDetails, AReaderThatStopsAfterTheTasksIsUnaffected)
{
    const std::string plain = DefaultFile();
    const std::string file = WriteTaskFile(WithDetails());
    const auto [oldLines, stop] = ReadAsBefore(file);
    EXPECT_EQ(oldLines, ReadAsBefore(plain).first);
    EXPECT_EQ(file.substr(0, stop), plain);  // every byte it reads is the plain file's
    EXPECT_EQ(file.substr(stop), kDetailsTail);

    // The same for a set of two tasks, the count being what the old reader goes by.
    TaskTable two = WithDetails();
    two.taskCount = 2;
    const std::string twoFile = WriteTaskFile(two);
    TaskTable plainTwo = two;
    plainTwo.details = {};
    EXPECT_EQ(twoFile.substr(0, ReadAsBefore(twoFile).second), WriteTaskFile(plainTwo));
}

TEST(TaskFileDetails, WhateverFollowsTheTasksNeverRejectsAFile)
{
    struct Case {
        std::string tail;
        AssessmentDetails want;
    };
    const Case cases[] = {
        {"", {}},
        {"#kaz-details\r\nassessor=A\r\n", {"", "", "", "A", "", ""}},
        // LF line ends, keys in another order, a value holding "=".
        {"#kaz-details\nnote=n=1\nsite=S\n", {"S", "", "", "", "", "n=1"}},
        // Lines before the marker, unknown keys, lines without "=", bytes that are not CP932.
        {"junk\r\n#kaz-details\r\nfoo=1\r\nno equals\r\nworker=\x81\r\ndate=d\r\n",
         {"", "", "", "", "d", ""}},
        // Key lines without the marker are not details.
        {"assessor=A\r\n", {}},
        // The last line without its line end.
        {"#kaz-details\r\nplace=P", {"", "P", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        TaskTable t = WithDetails();  // a file without details leaves none of the old ones
        ASSERT_EQ(ReadTaskFile(DefaultFile() + c.tail, t), ReadStatus::Ok) << c.tail;
        EXPECT_EQ(t.details, c.want) << c.tail;
        TaskTable plain = t;
        plain.details = {};
        EXPECT_EQ(plain, Defaults()) << c.tail;
    }
}
