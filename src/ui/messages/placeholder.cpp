// Keeps the library non-empty while every text is header-only.
namespace ruduvive::messages {}
