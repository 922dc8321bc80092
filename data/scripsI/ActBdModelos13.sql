-- Repair of the modelos catalog: the look-up indexes, when missing.
CREATE INDEX IF NOT EXISTS histmod_modelo ON histmod (modelo, emp, ano, apli, per);
CREATE INDEX IF NOT EXISTS linsop_usu ON linsop (usu, emp);
