-- Companies marked for a listing or file run: one row per company and computer (usu).
-- mar: 1 marked, 0 or NULL not marked.
CREATE TABLE IF NOT EXISTS linsop (
    emp INTEGER,
    nom VARCHAR(150),
    cif VARCHAR(15),
    chc VARCHAR(10),
    cc VARCHAR(40),
    usu VARCHAR(50),
    list VARCHAR(1),
    mar SMALLINT
);
CREATE INDEX IF NOT EXISTS linsop_usu ON linsop (usu, emp);
