// A Windows program of the engine, run under Wine beside native tests on the same tables: it
// reads one command a line on standard input, in its current directory, and answers each with
// one line on standard output. A TABLE or FILE name with blanks is written in double quotes;
// a TABLE is named without its extension and may include a folder.
//
//   lockrecord TABLE RECNO   the engine's lock of that record       -> locked | busy | error ...
//   lockheader TABLE         the engine's header (append) lock       -> locked | busy | error ...
//   lock FILE OFFSET r|w     a one-byte lock of FILE through the seam -> locked | busy | error ...
//   release                  closes every file opened to lock        -> released
//   save TABLE RECNO FIELD TEXT...   puts TEXT (a number for N fields) into FIELD of RECNO, or
//                            into a new record for RECNO 0, and saves, answering every retry
//                            question with Cancel    -> saved | refused|QUESTIONS|LAST ERROR
//   get TABLE RECNO FIELD    -> value TEXT (trailing blanks dropped; numbers with their places)
//   index TABLE TAG KEY...   builds TAG on KEY in the table's structural index -> indexed | failed
//   tags TABLE               -> tags NAME=recno,recno,... NAME=... (every tag of TABLE.cdx)
//   quit
#include "dbf/cdx_file.h"
#include "dbf/dbf_file.h"
#include "dbf/file_io.h"
#include "dbf/prompts.h"
#include "dbf/tdatabase.h"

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
    void Wait(int) override {}
    std::vector<std::string> said;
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

    std::string Save(std::istringstream& in) {
        std::string table, field;
        long recno = 0;
        in >> std::quoted(table) >> recno >> field;
        const std::string text = Rest(in);
        CancellingPrompter prompter;
        dbf::Prompter* previous = dbf::SetPrompter(&prompter);
        std::string answer;
        {
            dbf::TDataBase db("", table);
            if (!db.Use()) {
                answer = "refused||" + db.LastError();
            } else {
                if (recno == 0) {
                    db.GoBottom();
                    db.Skip();
                } else {
                    db.GoTo(recno);
                }
                const int pos = db.FieldPos(field);
                const bool number = pos > 0 && db.Fields()[pos - 1].type == 'N';
                db.FieldPut(field, number ? dbf::Value::Num(std::stod(text)) : dbf::Value(text));
                if (db.Save()) {
                    answer = "saved";
                } else {
                    std::string said;
                    for (const std::string& s : prompter.said)
                        said += (said.empty() ? "" : ";") + s;
                    answer = "refused|" + said + "|" + db.LastError();
                }
            }
        }
        dbf::SetPrompter(previous);
        return answer;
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
        dbf::TDataBase db("", table);
        if (!db.Use())
            return "failed " + db.LastError();
        if (!db.CreateIndex(table, tag, key, false))
            return "failed " + db.LastError();
        return "indexed";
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
