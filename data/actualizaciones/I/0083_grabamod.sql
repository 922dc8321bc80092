-- The last save of each return made through a workstation's guard (the copy it read):
-- who and when. A workstation whose save or lock change is refused because its copy is
-- stale is told who saved the return meanwhile, also where the save writes no history
-- row (a 349 line).
CREATE TABLE IF NOT EXISTS grabamod (
    modelo VARCHAR(10),
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    per INTEGER,
    usu VARCHAR(100),
    fecha TIMESTAMP
);
CREATE UNIQUE INDEX IF NOT EXISTS grabamod_clave ON grabamod (modelo, ano, apli, emp, per);
