// Packs a folder of assets into a bundle file:
//   bundle pack <folder> <out.bundle> [--main name]
// Each file becomes an asset named after the file without its extension,
// typed by its extension; files of no known type are left out and listed.

#include <exception>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/bundles/BundleWriter.h"

int main(int argc, char** argv) {
    CLI::App app{"Packs assets into bundle files"};
    app.require_subcommand(1);

    std::string folder;
    std::string output;
    std::string mainAsset;
    CLI::App* pack = app.add_subcommand("pack", "Pack every file of a folder into one bundle");
    pack->add_option("folder", folder, "Folder of assets")->required()->check(CLI::ExistingDirectory);
    pack->add_option("output", output, "Bundle file to write")->required();
    pack->add_option("--main", mainAsset, "Name of the bundle's main asset");

    CLI11_PARSE(app, argc, argv);

    try {
        engine::BundleWriter writer;
        for (const auto& skipped : writer.AddFolder(folder))
            std::cerr << "skipped " << skipped.string() << ": no asset type for its extension\n";
        writer.SetMain(mainAsset);
        writer.WriteTo(output);
        std::cout << "packed " << writer.size() << " assets into " << output << "\n";
    } catch (const std::exception& e) {
        std::cerr << "bundle: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
