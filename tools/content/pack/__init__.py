"""The content pack's descriptions and the builders that turn them into templates."""
