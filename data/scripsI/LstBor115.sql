-- Draft of a stored model 115 return: the boxes of the company's return of the
-- period and period kind, with the declarant's name and the company's bank.
-- Procedure SPLstBor115. Named parameters:
--   emp    the company number
--   per    the period (quarter 1 to 4 or month 1 to 12)
--   ejer   the fiscal year
--   apli   the application code (C, O or N)
--   mensu  the period kind (M or T)
-- One row per address number of the declarant.
SELECT m.cif AS cif, m.ndir AS ndir, m.per AS per, m.mensu AS mensu, SUM(m.c01) AS c01, SUM(m.c02) AS c02, SUM(m.c03) AS c03, SUM(m.c04) AS c04, SUM(m.ingre) AS ingre,
       TRIM(COALESCE(d.dir_ape1, '') || ' ' || COALESCE(d.dir_ape2, '') || ' ' || COALESCE(d.dir_nom, '')) AS NomEmp,
       MAX(e.emp_ban2) AS Empban2, MAX(e.emp_cta2) AS Empcta2
FROM mod115 m
LEFT JOIN zavoruzadi.dircon d ON d.dir_nif = m.cif AND d.dir_ndir = m.ndir
LEFT JOIN zavoruzadi.empconta e ON e.emp_cod = m.emp AND e.apli = m.apli
WHERE m.emp = CAST(:emp AS INTEGER) AND m.per = CAST(:per AS INTEGER) AND m.ano = CAST(:ejer AS INTEGER)
  AND m.apli = :apli AND m.mensu = :mensu
GROUP BY m.cif, m.ndir, m.per, m.mensu, d.dir_ape1, d.dir_ape2, d.dir_nom
ORDER BY m.ndir
