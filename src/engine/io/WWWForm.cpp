#include "engine/io/WWWForm.h"

#include <random>

#include "engine/objects/Errors.h"
#include "engine/io/Url.h"

namespace engine {

namespace {

std::string RandomBoundary() {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string out = "----form-";
    for (int i = 0; i < 32; ++i)
        out += kAlphabet[pick(generator)];
    return out;
}

// Names and file names go inside a quoted header parameter.
std::string QuoteParameter(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\r' || c == '\n')
            continue;
        out += c;
    }
    return out;
}

}  // namespace

WWWForm::WWWForm() : boundary_(RandomBoundary()) {}

void WWWForm::AddField(std::string name, std::string value) {
    parts_.push_back({std::move(name), std::move(value), {}, {}, false});
}

void WWWForm::AddField(std::string name, int value) { AddField(std::move(name), std::to_string(value)); }

void WWWForm::AddBinaryData(std::string name, std::string bytes, std::string fileName,
                            std::string mimeType) {
    if (mimeType.empty())
        mimeType = "application/octet-stream";
    if (mimeType.find_first_of("\r\n") != std::string::npos)
        throw ArgumentError("WWWForm.AddBinaryData: the mime type holds a line break");
    parts_.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(mimeType), true});
    // A boundary must not occur in any part; a clash with 32 random
    // characters is unlikely but cheap to rule out.
    for (;;) {
        bool clash = false;
        for (const Part& part : parts_)
            clash = clash || part.value.find(boundary_) != std::string::npos;
        if (!clash)
            break;
        boundary_ = RandomBoundary();
    }
}

bool WWWForm::Multipart() const {
    for (const Part& part : parts_)
        if (part.binary)
            return true;
    return false;
}

std::string WWWForm::data() const {
    std::string out;
    if (!Multipart()) {
        for (const Part& part : parts_) {
            if (!out.empty())
                out += '&';
            out += Url::EscapeURL(part.name);
            out += '=';
            out += Url::EscapeURL(part.value);
        }
        return out;
    }
    for (const Part& part : parts_) {
        out += "--" + boundary_ + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + QuoteParameter(part.name) + "\"";
        if (part.binary) {
            out += "; filename=\"" + QuoteParameter(part.fileName.empty() ? part.name : part.fileName) +
                   "\"\r\nContent-Type: " + part.mimeType;
        } else {
            out += "\r\nContent-Type: text/plain; charset=utf-8";
        }
        out += "\r\n\r\n";
        out += part.value;
        out += "\r\n";
    }
    out += "--" + boundary_ + "--\r\n";
    return out;
}

std::map<std::string, std::string> WWWForm::headers() const {
    if (Multipart())
        return {{"Content-Type", "multipart/form-data; boundary=" + boundary_}};
    return {{"Content-Type", "application/x-www-form-urlencoded"}};
}

}  // namespace engine
