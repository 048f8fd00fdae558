// Gives every library at least one object file while its folder is still empty.
namespace {
[[maybe_unused]] int libraryAnchor = 0;
}
