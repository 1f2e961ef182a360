"""Row builders of the design tables, one module per group of tables."""
