-- Registry of the program's stored procedures: our own SQL files, registered by name.
CREATE TABLE IF NOT EXISTS procedimientos (
    nombre VARCHAR(128) NOT NULL PRIMARY KEY,
    texto TEXT NOT NULL
);
