// Build tool: turns a UTF-8 text into the CP932 text with CR LF line ends that the
// program reads beside itself ("readme.txt").
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "files/cp932.h"
#include "files/disk.h"

// Exit code 2 marks a wrong call; a failed read, conversion check or write returns 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kaz_cp932_text INPUT.utf8 OUTPUT.cp932\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "kaz_cp932_text: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string crlf;
    // Room for the added CRs, allowing one line per twenty bytes.
    crlf.reserve(utf8.size() + utf8.size() / 20);
    for (char c : utf8) {
        // Every CR is dropped and one is put back before each LF, so LF and CR LF ends both become
        // CR LF and a lone CR vanishes.
        if (c == '\r')
            continue;
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    const std::string cp932 = kaz::Utf8ToCp932(crlf);
    // Converting back must give the CR LF text byte for byte; any difference rejects the whole
    // input and nothing is written.
    if (kaz::Cp932ToUtf8(cp932) != crlf) {
        std::cerr << "kaz_cp932_text: " << argv[1] << " has characters without a CP932 form\n";
        return 1;
    }
    if (!kaz::WriteFileAtomically(argv[2], cp932)) {
        std::cerr << "kaz_cp932_text: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
