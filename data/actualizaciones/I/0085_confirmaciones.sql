-- The marks of the transactions whose commit must be known even when its answer is lost
-- (a company's generation, a file's marking): one row per workstation, process and thread,
-- holding the mark of its last such commit. After a lost answer the program reads it
-- again: its own mark there means the commit was applied.
CREATE TABLE IF NOT EXISTS confirmaciones (
    sesion VARCHAR(160),
    marca VARCHAR(40),
    fecha TIMESTAMP
);
CREATE UNIQUE INDEX IF NOT EXISTS confirmaciones_sesion ON confirmaciones (sesion);
