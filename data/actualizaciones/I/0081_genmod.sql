-- One row per model, year, application and company: how many generations stored its
-- returns. A generation reads the count before it asks and raises it first thing in the
-- company's transaction; when another workstation raised it meanwhile the count no
-- longer matches and the second one is refused (the key below), whatever the model's
-- line numbering, so no return is stored twice.
CREATE TABLE IF NOT EXISTS genmod (
    modelo VARCHAR(5),
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    veces INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS genmod_clave ON genmod (modelo, ano, apli, emp);
