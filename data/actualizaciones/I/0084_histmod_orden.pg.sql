-- The order the history rows were written, for rows of one second: on SQLite the
-- table's rowid keeps it.
ALTER TABLE histmod ADD COLUMN IF NOT EXISTS orden BIGSERIAL;
