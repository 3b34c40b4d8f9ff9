// A Windows program of the engine, run under Wine beside native tests on the same tables: it
// reads one command a line on standard input, in its current directory, and answers each with
// one line on standard output. A TABLE or FILE name with blanks is written in double quotes;
// a TABLE is named without its extension and may include a folder.
//
//   lockrecord TABLE RECNO   the engine's lock of that record       -> locked | busy | error ...
//   lockheader TABLE         the engine's header (append) lock       -> locked | busy | error ...
//   lock FILE OFFSET r|w     a one-byte lock of FILE through the seam -> locked | busy | error ...
//   lockindex TABLE          the write lock of TABLE.cdx, opened and locked as the index
//                            rebuild does                          -> locked | busy | error ...
//   release                  closes every file opened to lock        -> released
//   save TABLE RECNO FIELD TEXT...   puts TEXT (a number for N fields) into FIELD of RECNO, or
//                            into a new record for RECNO 0, and saves, answering every retry
//                            question with Cancel
//                            -> saved | refused|QUESTIONS|WAITS|LAST ERROR (QUESTIONS "title|text"
//                            joined by ";", WAITS the milliseconds of each wait joined by ",")
//   get TABLE RECNO FIELD    -> value TEXT (trailing blanks dropped; numbers with their places)
//   index TABLE TAG KEY...   builds TAG on KEY in the table's structural index, answering every
//                            retry question with Cancel  -> indexed | refused|... as for save
//   check TABLE              the integrity checks of TABLE.cdx -> sound | unsound PROBLEMS
//   tags TABLE               -> tags NAME=recno,recno,... NAME=... (every tag of TABLE.cdx)
//   quit
#include "dbf/cdx_check.h"
#include "dbf/cdx_file.h"
#include "dbf/dbf_file.h"
#include "dbf/file_io.h"
#include "dbf/prompts.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Answers every question with Cancel and keeps the texts for the reply.
class CancellingPrompter : public dbf::Prompter {
public:
    void Alert(const std::string& text, const std::string& title) override {
        said.push_back(title + "|" + text);
    }
    bool RetryCancel(const std::string& text, const std::string& title) override {
        said.push_back(title + "|" + text);
        return false;
    }
    void Wait(int milliseconds) override { waits.push_back(milliseconds); }

    // The reply to a refused change: what was asked, how long it waited, and the error.
    std::string Refusal(const std::string& error) const {
        std::string asked, waited;
        for (const std::string& s : said)
            asked += (asked.empty() ? "" : ";") + s;
        for (int ms : waits)
            waited += (waited.empty() ? "" : ",") + std::to_string(ms);
        return "refused|" + asked + "|" + waited + "|" + error;
    }

    std::vector<std::string> said;
    std::vector<int> waits;
};

std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class Peer {
public:
    std::string Run(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "lockrecord" || command == "lockheader")
            return LockTable(command, in);
        if (command == "lock")
            return LockByte(in);
        if (command == "lockindex")
            return LockIndex(in);
        if (command == "release") {
            tables_.clear();
            files_.clear();
            return "released";
        }
        if (command == "save")
            return Save(in);
        if (command == "get")
            return Get(in);
        if (command == "index")
            return Index(in);
        if (command == "tags")
            return Tags(in);
        if (command == "check")
            return Check(in);
        return "error unknown command " + command;
    }

private:
    std::string LockTable(const std::string& command, std::istringstream& in) {
        std::string table;
        uint32_t recno = 0;
        in >> std::quoted(table) >> recno;
        std::string error;
        auto file = dbf::DbfFile::Open(table + ".dbf", dbf::OpenMode::kShared, error);
        if (!file)
            return "error " + error;
        bool locked = command == "lockheader" ? file->TryLockHeader() : file->TryLockRecord(recno);
        if (!locked)
            return "busy";
        tables_.push_back(std::move(file));
        return "locked";
    }

    std::string LockByte(std::istringstream& in) {
        std::string name, kind;
        uint64_t offset = 0;
        in >> std::quoted(name) >> offset >> kind;
        dbf::OpenResult opened =
            dbf::Files().Open(name, dbf::Access::kReadWrite, dbf::Share::kUnlocked);
        if (!opened.file)
            return "error " + opened.error;
        std::string why;
        if (!opened.file->TryLock(offset, 1,
                                  kind == "r" ? dbf::LockKind::kRead : dbf::LockKind::kWrite, &why))
            return why.empty() ? "busy" : "error " + why;
        files_.push_back(std::move(opened.file));
        return "locked";
    }

    std::string LockIndex(std::istringstream& in) {
        std::string table;
        in >> std::quoted(table);
        dbf::OpenResult opened =
            dbf::Files().Open(table + ".cdx", dbf::Access::kReadWrite, dbf::Share::kShared);
        if (!opened.file)
            return "error " + opened.error;
        std::string why;
        if (!opened.file->TryLock(dbf::kCdxLockOffset, 1, dbf::LockKind::kWrite, &why))
            return why.empty() ? "busy" : "error " + why;
        files_.push_back(std::move(opened.file));
        return "locked";
    }

    std::string Save(std::istringstream& in) {
        std::string table, field;
        long recno = 0;
        in >> std::quoted(table) >> recno >> field;
        const std::string text = Rest(in);
        CancellingPrompter prompter;
        dbftest::PrompterScope scope(prompter);
        dbf::TDataBase db("", table);
        if (!db.Use())
            return prompter.Refusal(db.LastError());
        if (recno == 0) {
            db.GoBottom();
            db.Skip();
        } else {
            db.GoTo(recno);
        }
        const int pos = db.FieldPos(field);
        const bool number = pos > 0 && db.Fields()[pos - 1].type == 'N';
        db.FieldPut(field, number ? dbf::Value::Num(std::stod(text)) : dbf::Value(text));
        return db.Save() ? "saved" : prompter.Refusal(db.LastError());
    }

    std::string Get(std::istringstream& in) {
        std::string table, field;
        long recno = 0;
        in >> std::quoted(table) >> recno >> field;
        dbf::TDataBase db("", table);
        if (!db.Use())
            return "error " + db.LastError();
        db.GoTo(recno);
        dbf::Value v = db.FieldGet(field);
        return "value " +
               (v.IsNumber() ? dbf::FormatNumber(v.AsNumberWithPlaces()) : TrimRight(v.AsText()));
    }

    std::string Index(std::istringstream& in) {
        std::string table, tag;
        in >> std::quoted(table) >> tag;
        const std::string key = Rest(in);
        CancellingPrompter prompter;
        dbftest::PrompterScope scope(prompter);
        dbf::TDataBase db("", table);
        if (!db.Use() || !db.CreateIndex(table, tag, key, false))
            return prompter.Refusal(db.LastError());
        return "indexed";
    }

    std::string Check(std::istringstream& in) {
        std::string table;
        in >> std::quoted(table);
        dbf::TDataBase db("", table);
        if (!db.Use())
            return "error " + db.LastError();
        std::string problems = dbf::CheckCdxFile(table + ".cdx", std::uint32_t(db.RecCount()));
        std::replace(problems.begin(), problems.end(), '\n', ';'); // one answer line
        return problems.empty() ? "sound" : "unsound " + problems;
    }

    std::string Tags(std::istringstream& in) {
        std::string table;
        in >> std::quoted(table);
        dbf::CdxReader reader;
        if (!reader.Open(table + ".cdx"))
            return "error " + reader.Error();
        std::string answer = "tags";
        for (const dbf::CdxTagInfo& tag : reader.Tags()) {
            std::vector<dbf::CdxEntry> entries;
            if (!reader.ReadEntries(tag, &entries))
                return "error " + reader.Error();
            answer += " " + tag.name + "=";
            for (size_t i = 0; i < entries.size(); ++i)
                answer += (i ? "," : "") + std::to_string(entries[i].recno);
        }
        return answer;
    }

    std::vector<std::unique_ptr<dbf::DbfFile>> tables_;
    std::vector<std::unique_ptr<dbf::File>> files_;
};

} // namespace

int main() {
    Peer peer;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "quit")
            break;
        std::cout << peer.Run(line) << std::endl;
    }
    return 0;
}
