#pragma once
// The fields and files of a form post. Only fields: the body is url-encoded;
// any binary part makes it multipart/form-data.

#include <map>
#include <string>
#include <vector>

namespace engine {

class WWWForm {
public:
    WWWForm();

    void AddField(std::string name, std::string value);
    void AddField(std::string name, int value);
    void AddBinaryData(std::string name, std::string bytes, std::string fileName = {},
                       std::string mimeType = {});

    // The encoded body.
    std::string data() const;
    // The headers the body needs (its Content-Type).
    std::map<std::string, std::string> headers() const;

private:
    struct Part {
        std::string name;
        std::string value;
        std::string fileName;
        std::string mimeType;
        bool binary = false;
    };
    bool Multipart() const;

    std::vector<Part> parts_;
    std::string boundary_;
};

}  // namespace engine
