// The functions the page calls (Module._kaz_*): each returns a JSON text, or for the saved
// file its bytes, which stay valid until the next call.
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>

#include "web/page_session.h"

namespace {

// A function-local static: one session for the page's whole life, created on the first call.
kaz::PageSession& Session()
{
    static kaz::PageSession session;
    return session;
}

// The single buffer every exported call returns into. Each call overwrites it, so a returned
// pointer is valid only until the next call.
std::string g_result;

const char* Keep(std::string text)
{
    g_result = std::move(text);
    return g_result.c_str();
}

// A zero or negative size gives an empty view; for example, a size of -5 reads no bytes.
std::string_view Bytes(const char* data, int size)
{
    return {data, size > 0 ? static_cast<std::size_t>(size) : 0};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kaz_update(const char* inputs, int single)
{
    return Keep(Session().Update(inputs, single));
}

EMSCRIPTEN_KEEPALIVE const char* kaz_model(int single) { return Keep(Session().Model(single)); }

EMSCRIPTEN_KEEPALIVE const char* kaz_inputs() { return Keep(Session().Inputs()); }

EMSCRIPTEN_KEEPALIVE const char* kaz_clear() { return Keep(Session().Clear()); }

// answer: 0 ask, 1 CP932, 2 UTF-8
EMSCRIPTEN_KEEPALIVE const char* kaz_open(const char* bytes, int size, int answer)
{
    // Any value other than 1 or 2, for example 7, means ask.
    const auto a = answer == 1   ? kaz::EncodingAnswer::Cp932
                   : answer == 2 ? kaz::EncodingAnswer::Utf8
                                 : kaz::EncodingAnswer::Ask;
    return Keep(Session().Open(Bytes(bytes, size), a));
}

EMSCRIPTEN_KEEPALIVE const char* kaz_save_question() { return Keep(Session().SaveQuestion()); }

// The bytes of the file; kaz_result_size() gives their count.
EMSCRIPTEN_KEEPALIVE const char* kaz_save() { return Keep(Session().Save()); }

// Must be called right after kaz_save: any other call replaces the buffer it measures. The size
// also counts any zero bytes in the saved file, which strlen would stop at.
EMSCRIPTEN_KEEPALIVE int kaz_result_size() { return static_cast<int>(g_result.size()); }

EMSCRIPTEN_KEEPALIVE const char* kaz_print(int year, int month, int day, const char* fileName,
                                           const char* target)
{
    return Keep(Session().Print(year, month, day, fileName, target));
}

EMSCRIPTEN_KEEPALIVE const char* kaz_targets(int task, const char* target)
{
    return Keep(Session().Targets(task, target));
}

EMSCRIPTEN_KEEPALIVE const char* kaz_step(const char* text, const char* measure, int direction)
{
    return Keep(kaz::StepText(text, measure, direction));
}

EMSCRIPTEN_KEEPALIVE const char* kaz_compare(const char* before, int beforeSize,
                                             const char* beforeName, const char* after,
                                             int afterSize, const char* afterName)
{
    return Keep(kaz::CompareFiles(Bytes(before, beforeSize), beforeName, Bytes(after, afterSize),
                                  afterName));
}

}  // extern "C"
