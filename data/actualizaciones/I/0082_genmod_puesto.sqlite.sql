-- Who generated a company's returns last and which period: the computer's name as people
-- know it and the period and kind, told to a workstation refused by the count.
ALTER TABLE genmod ADD COLUMN puesto VARCHAR(100);
ALTER TABLE genmod ADD COLUMN per INTEGER;
ALTER TABLE genmod ADD COLUMN mensu VARCHAR(1);
